#pragma once
// The header page above the entry pane: a QTextBrowser whose links are commands. Every
// navigation, a clicked link or one the program asks for, is first sent as UWM_HEADERLINK
// to the link receiver (the main view) with a cancel flag; only when the receiver leaves
// the flag at 0 is the page shown. Page names are resolved through CHeaderPageState.

#include <QTextBrowser>

class CHeaderPageState;

class CGettingStarted : public QTextBrowser
{
    Q_OBJECT
public:
    static constexpr int kControlId = 172;

    CGettingStarted(const CHeaderPageState &pages, QWidget *parent = nullptr);

    // The receiver of UWM_HEADERLINK; the parent widget when none is set.
    void SetLinkReceiver(QObject *receiver) { m_receiver = receiver; }

    // Navigates to a page file name ("insertboy.htm") or path; returns true when shown.
    bool Navigate(const QString &page);
    bool Navigate(const QUrl &url);
    // The page file shown last.
    QString CurrentPage() const { return m_currentPage; }

private:
    void OnAnchorClicked(const QUrl &url);

    const CHeaderPageState &m_pages;
    QObject *m_receiver = nullptr;
    QString m_currentPage;
};
