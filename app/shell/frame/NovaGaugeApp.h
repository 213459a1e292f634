#pragma once
// The program's application object: owns what the whole run shares (the records database
// connection, the program folder, the calculator facade, the image helper), the message sink
// and the password store, and starts the main frame with its view. NovaGaugeMain creates the
// one instance and hands it to the frame and the view.

#include "GeneralCalculateObj.h"
#include "QWThumb.h"
#include "records/HybridDatabase.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CLoginDlgState;
class CMainFrame;
class CMessageSink;
class CPasswordStore;

class CNovaGaugeApp
{
public:
    // `sink` and `passwords` default to message boxes and the desktop keyring.
    explicit CNovaGaugeApp(CMessageSink *sink = nullptr, CPasswordStore *passwords = nullptr);
    ~CNovaGaugeApp();
    CNovaGaugeApp(const CNovaGaugeApp &) = delete;
    CNovaGaugeApp &operator=(const CNovaGaugeApp &) = delete;

    // The start-up: settings and defaults, the calculator's data path, the frame and its
    // view, the command line. False ends the program. `arguments` as QCoreApplication's.
    bool InitInstance(const QStringList &arguments);
    int ExitInstance();

    // The folder of the running program, ending in '/' (a path without one stays whole).
    void FindProgramFolder(const QString &programPath);
    static QString ProgramFolderOf(const QString &programPath);
    // The About dialog (modal).
    void OnAppAbout();

    CMessageSink &Sink() { return *m_sink; }
    CPasswordStore &Passwords() { return *m_passwords; }
    CMainFrame *MainFrame() const { return m_frame.get(); }
    // Whether the command line asked for embedding or automation (no window then).
    bool IsEmbedded() const { return m_embedded; }
    // Replaces the Connect dialog (tests answer it without a window).
    std::function<int(CLoginDlgState &)> m_runConnectDialog;

    CHybridDatabase m_database;
    QString m_strAppFolder;
    CGeneralCalculateObj m_calculator;
    CQWThumb m_thumb;

private:
    std::unique_ptr<CMessageSink> m_ownSink;
    std::unique_ptr<CPasswordStore> m_ownPasswords;
    CMessageSink *m_sink;
    CPasswordStore *m_passwords;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_embedded = false;
};
