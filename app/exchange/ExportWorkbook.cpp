#include "exchange/ExportWorkbook.h"

#include "shell/SharedRoutines.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace {

// Closes the workbook on every way out; the result of a close that writes is checked by hand.
class CWorkbookCloser
{
public:
    explicit CWorkbookCloser(lxw_workbook *book) : m_book(book) {}
    ~CWorkbookCloser()
    {
        if (m_book)
            workbook_close(m_book);
    }
    CWorkbookCloser(const CWorkbookCloser &) = delete;
    CWorkbookCloser &operator=(const CWorkbookCloser &) = delete;
    lxw_error Close()
    {
        lxw_workbook *book = m_book;
        m_book = nullptr;
        return workbook_close(book);
    }

private:
    lxw_workbook *m_book;
};

QString LibraryError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

lxw_error WriteRow(lxw_worksheet *sheet, lxw_row_t row, const QStringList &texts)
{
    for (int column = 0; column < texts.size(); ++column) {
        const QString &text = texts[column];
        if (text.isEmpty())
            continue;
        const QByteArray utf8 = text.toUtf8();
        const lxw_error error = worksheet_write_string(sheet, row, lxw_col_t(column), utf8.constData(), nullptr);
        if (error != LXW_NO_ERROR)
            return error;
    }
    return LXW_NO_ERROR;
}

} // namespace

bool WriteExportWorkbook(const QString &path, const QStringList &header, const std::vector<QStringList> &rows,
                         QString &error)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        error = folder.errorString();
        return false;
    }
    const QByteArray building = QFile::encodeName(folder.filePath(QStringLiteral("export.xlsx")));
    QByteArray scratch = QFile::encodeName(folder.path());
    lxw_workbook_options options = {};
    // Rows go to the file as they are written (inline strings): a large export needs little
    // memory, and the library's own scratch files stay in our temporary folder.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = scratch.data();
    lxw_workbook *book = workbook_new_opt(building.constData(), &options);
    if (!book) {
        error = QStringLiteral("The workbook could not be created.");
        return false;
    }
    CWorkbookCloser closer(book);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    if (!sheet) {
        error = QStringLiteral("The worksheet could not be created.");
        return false;
    }
    if (rows.size() + 1 > size_t(LXW_ROW_MAX) || header.size() > LXW_COL_MAX) {
        error = LibraryError(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return false;
    }
    lxw_error written = WriteRow(sheet, 0, header);
    for (size_t row = 0; written == LXW_NO_ERROR && row < rows.size(); ++row) {
        written = WriteRow(sheet, lxw_row_t(row + 1), rows[row]);
        if (written != LXW_NO_ERROR)
            error = QStringLiteral("Row %1: ").arg(row + 1) + LibraryError(written);
    }
    if (written != LXW_NO_ERROR) {
        if (error.isEmpty())
            error = LibraryError(written);
        return false;
    }
    const lxw_error closed = closer.Close();
    if (closed != LXW_NO_ERROR) {
        error = LibraryError(closed);
        return false;
    }
    // The target is replaced by a complete copy only (written beside it, then renamed).
    return CopyFileReplacing(QFile::decodeName(building), path, &error);
}
