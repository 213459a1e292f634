#include "shell/frame/StartUp.h"

#include "Version.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/NovaGaugeApp.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {
// Lets scripted runs (tests, screenshots) close the program after it has come up: a modal
// dialog still open (the Connect dialog of a first start) is closed first.
void CloseWhenDue(CMainFrame *frame)
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(50, frame, [frame] { CloseWhenDue(frame); });
        return;
    }
    frame->close();
}
} // namespace

int NovaGaugeMain(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral(NG_PRODUCT_NAME));

    CNovaGaugeApp novaGauge;
    if (!novaGauge.InitInstance(QApplication::arguments()))
        return 1;

    bool ok = false;
    const int closeAfter = qEnvironmentVariableIntValue("NOVAGAUGE_AUTOCLOSE_MS", &ok);
    if (ok && closeAfter >= 0) {
        if (CMainFrame *frame = novaGauge.MainFrame())
            QTimer::singleShot(closeAfter, frame, [frame] { CloseWhenDue(frame); });
        else
            QTimer::singleShot(closeAfter, &app, &QCoreApplication::quit);
    }

    const int result = app.exec();
    novaGauge.ExitInstance();
    return result;
}
