#pragma once
// "About NovaGauge Pro": the program's version and, when an address is set, a "Web Site"
// button that opens it in the user's browser.

#include "shell/AboutState.h"
#include "shell/MessageSink.h"

#include <QDialog>

class QPushButton;

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr, CMessageSink *sink = nullptr);

    const CAboutState &State() const { return m_state; }
    QPushButton *WebSiteButton() const { return m_webSite; }

public slots:
    void OnWebSite();

protected:
    // Opens the address in the browser; false when no browser took it.
    virtual bool OpenWebSite(const QUrl &address);

private:
    CAboutState m_state;
    CQtMessageSink m_boxSink;
    CMessageSink *m_sink;
    QPushButton *m_webSite;
};
