#pragma once
// The one road by which the program tells the user something or asks a question.
// The shell installs a sink that shows message boxes; tests install a recording sink.

#include <QString>
#include <QStringList>
#include <deque>

// Button sets and answers, in the terms the program's messages are written in.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class CMessageSink
{
public:
    virtual ~CMessageSink() = default;
    // Shows `text` with the buttons and icon of `type` and returns the answer (IDOK ...).
    virtual int MessageBox(const QString &text, unsigned type = MB_OK, const QString &caption = QString()) = 0;
};

// Shows real message boxes (application title "NovaGauge Pro" when no caption is given).
class CQtMessageSink : public CMessageSink
{
public:
    int MessageBox(const QString &text, unsigned type = MB_OK, const QString &caption = QString()) override;
};

// Records every message; answers questions from a queue (IDOK/IDYES by default).
class CRecordingMessageSink : public CMessageSink
{
public:
    int MessageBox(const QString &text, unsigned type = MB_OK, const QString &caption = QString()) override
    {
        m_texts.append(text);
        m_types.append(type);
        Q_UNUSED(caption);
        if (!m_answers.empty()) {
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        const unsigned buttons = type & 0xF;
        return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
    }

    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    const QStringList &Texts() const { return m_texts; }
    QString Last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    void Clear() { m_texts.clear(); m_types.clear(); m_answers.clear(); }

private:
    QStringList m_texts;
    QList<unsigned> m_types;
    std::deque<int> m_answers;
};
