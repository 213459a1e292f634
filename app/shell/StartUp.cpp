/*
 * Creates the application object, which Qt needs before any widget, shows an empty main window and
 * returns the event loop's exit code.
 */
#include "shell/StartUp.h"

#include "Version.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int NovaGaugeMain(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(NG_PRODUCT_NAME));
    QApplication::setApplicationVersion(QStringLiteral(NG_VERSION_TEXT));

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral(NG_PRODUCT_NAME));
    frame.resize(1024, 780);
    frame.show();

    // Lets scripted runs (tests, screenshots) close the window after it has come up.
    bool ok = false;
    // An unset or non-numeric variable leaves ok false, and the window stays open.
    const int closeAfter = qEnvironmentVariableIntValue("NOVAGAUGE_AUTOCLOSE_MS", &ok);
    if (ok && closeAfter >= 0)
        QTimer::singleShot(closeAfter, &frame, &QMainWindow::close);

    return app.exec();
}
