/*
 * Translates the program's message flags into a modal QMessageBox and the pressed button back into
 * an ID code.
 */
#include "shell/MessageSink.h"

#include "Version.h"

#include <QApplication>
#include <QMessageBox>

int CQtMessageSink::MessageBox(const QString &text, unsigned type, const QString &caption)
{
    const QString title = caption.isEmpty() ? QStringLiteral(NG_PRODUCT_NAME) : caption;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    // The icon is a number in bits 4 to 7, not a set of flags: MB_ICONWARNING (0x30) contains the
    // bits of both error and question, so the whole field is compared. MB_YESNO | MB_ICONERROR is
    // 0x14, which splits into 0x10 here and 0x4 below.
    switch (type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    default: box.setIcon(QMessageBox::Information); break;
    }
    switch (type & 0xF) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDOK;
    }
}
