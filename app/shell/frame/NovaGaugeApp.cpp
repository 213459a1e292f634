/*
 * Starts and ends the program's run. The constructor settles which message sink and password store
 * are used; InitInstance then finds the program folder, points the calculator at its data, reads
 * the command line and, unless embedded, builds and shows the main frame. The frame holds a
 * reference to this object, so ExitInstance or the destructor destroys it before the shared
 * members.
 */
#include "shell/frame/NovaGaugeApp.h"

#include "Version.h"
#include "shell/AboutDlg.h"
#include "shell/KeychainPasswordStore.h"
#include "shell/frame/MainFrame.h"
#include "shell/MessageSink.h"
#include "shell/SettingsStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>

CNovaGaugeApp::CNovaGaugeApp(CMessageSink *sink, CPasswordStore *passwords)
{
    // A sink or store passed in stays the caller's and must outlive this object; only the defaults
    // made here are owned.
    if (!sink) {
        m_ownSink = std::make_unique<CQtMessageSink>();
        sink = m_ownSink.get();
    }
    if (!passwords) {
        m_ownPasswords = std::make_unique<CKeychainPasswordStore>();
        passwords = m_ownPasswords.get();
    }
    m_sink = sink;
    m_passwords = passwords;
}

CNovaGaugeApp::~CNovaGaugeApp()
{
    // The frame and its view use the members below; they go first.
    m_frame.reset();
}

QString CNovaGaugeApp::ProgramFolderOf(const QString &programPath)
{
    const QString path = programPath.left(520);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // The slash is kept because callers append to the result directly: /opt/ng/run gives /opt/ng/,
    // and data/standard/ follows without a separator.
    return slash < 0 ? path : path.left(slash + 1);
}

void CNovaGaugeApp::FindProgramFolder(const QString &programPath)
{
    m_strAppFolder = ProgramFolderOf(programPath);
}

bool CNovaGaugeApp::InitInstance(const QStringList &arguments)
{
    // Settings live under QSettings("Quarrow", "NGPro50"), group "Settings".
    QCoreApplication::setOrganizationName(QStringLiteral("Quarrow"));
    QCoreApplication::setApplicationName(QStringLiteral("NGPro50"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NG_VERSION_TEXT));

    // Must run before the frame is made, because the view's constructor already builds paths from
    // m_strAppFolder.
    FindProgramFolder(QCoreApplication::applicationFilePath());
    EnsureSettingsKey();
    m_calculator.SetDataPath(m_strAppFolder + QStringLiteral("data/standard/"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(NG_PRODUCT_NAME));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption embedding(QStringList{QStringLiteral("embedding"), QStringLiteral("Embedding")},
                                       QStringLiteral("Start without a window (embedded)."));
    const QCommandLineOption automation(QStringList{QStringLiteral("automation"), QStringLiteral("Automation")},
                                        QStringLiteral("Start without a window (automation)."));
    parser.addOption(embedding);
    parser.addOption(automation);
    // This call ends the program by itself after the help or version option or an unknown option,
    // so no frame is built then.
    parser.process(arguments);
    m_embedded = parser.isSet(embedding) || parser.isSet(automation);
    if (m_embedded)
        return true;

    m_frame = std::make_unique<CMainFrame>(*this);
    if (!m_frame->LoadFrame()) {
        m_frame.reset();
        return false;
    }
    m_frame->show();
    return true;
}

int CNovaGaugeApp::ExitInstance()
{
    m_frame.reset();
    return 0;
}

void CNovaGaugeApp::OnAppAbout()
{
    CAboutDlg dialog(m_frame.get(), m_sink);
    dialog.exec();
}
