// The program starts headless, shows its main window and exits cleanly.
#include <QProcess>
#include <QtTest>

// Runs the built program as a child process and requires it to end by itself with exit code 0. The
// environment selects an offscreen platform, sets an automatic close time and points configuration
// and data folders at a temporary directory, leaving the user's own settings alone.
class TestStartUp : public QObject
{
    Q_OBJECT
private slots:
    void startsAndExitsCleanly()
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("NOVAGAUGE_AUTOCLOSE_MS"), QStringLiteral("300"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(NG_TEST_PROGRAM_DIR "NovaGauge"), {});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
        QVERIFY(program.waitForFinished(30000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_startup.moc"
