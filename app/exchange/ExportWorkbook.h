#pragma once
// Writing the export's workbook: one sheet "Sheet1" with a header row and one row per
// exported entry, every value a text cell (an empty text leaves its cell empty). The
// workbook is built in a temporary folder and only a complete one replaces the target, so
// a failure at any point leaves the target file as it was.

#include <QString>
#include <QStringList>

#include <vector>

// Writes `header` and `rows` to the .xlsx workbook `path`, creating or replacing it. False
// with `error` saying why.
bool WriteExportWorkbook(const QString &path, const QStringList &header, const std::vector<QStringList> &rows,
                         QString &error);
