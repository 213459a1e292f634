/*
 * Builds the About box from settings read once in the constructor and hands the web address to the
 * desktop on a click. A failure to open it is reported through the message sink.
 */
#include "shell/AboutDlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Without a caller's sink the dialog uses its own m_boxSink. A sink passed in is not owned and
// must outlive the dialog.
CAboutDlg::CAboutDlg(QWidget *parent, CMessageSink *sink)
    : QDialog(parent), m_sink(sink ? sink : &m_boxSink)
{
    setWindowTitle(QStringLiteral("About NovaGauge Pro"));
    // Must come before the buttons are built, because the visibility of the web site button is set
    // from the loaded address.
    m_state.Load();

    auto *icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    auto *version = new QLabel(CAboutState::VersionText(), this);
    version->setObjectName(QStringLiteral("version"));
    auto *description = new QLabel(CAboutState::DescriptionText(), this);
    m_webSite = new QPushButton(QStringLiteral("Web Site"), this);
    m_webSite->setVisible(m_state.HasWebSite());
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(m_webSite, &QPushButton::clicked, this, &CAboutDlg::OnWebSite);
    connect(ok, &QPushButton::clicked, this, &CAboutDlg::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(description);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(m_webSite);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(texts);
    layout->addLayout(buttons);
}

void CAboutDlg::OnWebSite()
{
    // The slot is public, so it can be called while the button is hidden.
    if (!m_state.HasWebSite())
        return;
    if (!OpenWebSite(m_state.WebSite()))
        m_sink->MessageBox(QStringLiteral("The web site %1 could not be opened.").arg(m_state.WebSite().toString()),
                           MB_OK | MB_ICONWARNING);
}

bool CAboutDlg::OpenWebSite(const QUrl &address)
{
    // True means only that the request was handed over, not that the page loaded.
    return QDesktopServices::openUrl(address);
}
