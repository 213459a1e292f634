#pragma once
// The program's own window messages (WM_USER + n), carried as custom Qt events.
// "Send" delivers synchronously and returns the receiver's result; "post" queues.

#include <QCoreApplication>
#include <QEvent>
#include <QtGlobal>

using WPARAM = quintptr;
using LPARAM = qintptr;
using LRESULT = qintptr;

constexpr int WM_USER = 0x0400;

constexpr int UWM_TABCHANGED = WM_USER + 1;
constexpr int UWM_GENDERCOLOR = WM_USER + 2;
constexpr int UWM_ENTRYSAVED = WM_USER + 3;
constexpr int UWM_LOADRECORD = WM_USER + 11;
constexpr int UWM_DELETEALLRECORDS = WM_USER + 13;
constexpr int UWM_PLOT_GETDATA = WM_USER + 16;
constexpr int UWM_PLOT_GETAXES = WM_USER + 17;
constexpr int UWM_PLOT_GETSERIESRANGES = WM_USER + 18;
constexpr int UWM_PLOT_GETDATERANGE = WM_USER + 19;
constexpr int UWM_PLOT_GETVALUERANGE = WM_USER + 20;
constexpr int UWM_HEADERLINK = WM_USER + 27;
constexpr int UWM_TREESELCHANGED = WM_USER + 31;
constexpr int UWM_SETSTATUSTEXT = WM_USER + 34;
constexpr int UWM_STANDARDCHANGED = WM_USER + 37;
constexpr int UWM_FILTERLOOKUP = WM_USER + 38;
constexpr int UWM_ISINFILTER = WM_USER + 39;

// The Qt event type that carries program message `message` (WM_USER + n).
constexpr QEvent::Type ProgramEventType(int message)
{
    return static_cast<QEvent::Type>(QEvent::User + message);
}

// One program message with its two parameters and the receiver's answer.
class CProgramMessageEvent : public QEvent
{
public:
    CProgramMessageEvent(int message, WPARAM wParam, LPARAM lParam)
        : QEvent(ProgramEventType(message)), m_message(message), m_wParam(wParam), m_lParam(lParam)
    {
    }

    int Message() const { return m_message; }
    WPARAM WParam() const { return m_wParam; }
    LPARAM LParam() const { return m_lParam; }
    LRESULT Result() const { return m_result; }
    void SetResult(LRESULT result) { m_result = result; }

    // The message number of an event, or 0 when it is no program message.
    static int MessageOf(const QEvent *event)
    {
        const int type = event->type();
        const int message = type - QEvent::User;
        return (message > WM_USER && message < WM_USER + 0x400) ? message : 0;
    }

private:
    int m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_result = 0;
};

// Delivers the message now and returns the receiver's result (0 when nobody answers).
inline LRESULT SendProgramMessage(QObject *receiver, int message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    if (!receiver)
        return 0;
    CProgramMessageEvent event(message, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &event);
    return event.Result();
}

// Queues the message for the receiver's event loop.
inline void PostProgramMessage(QObject *receiver, int message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new CProgramMessageEvent(message, wParam, lParam));
}
