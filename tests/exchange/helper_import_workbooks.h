#pragma once
// Test workbooks of the Excel import, written at test time from a sheet description (the
// format is described in make_xls.py): .xlsx through libxlsxwriter, .xls through the
// python3-xlwt generator, and small surgery on the zip members of a written .xlsx.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct CTestSheet
{
    QString name;
    QList<QStringList> rows; // the cells as written in the description
    QStringList merges;      // "A3:A4"
};

struct CTestBook
{
    QList<CTestSheet> sheets;
    bool date1904 = false;
    bool inlineStrings = false;
};

CTestBook ParseTestBook(const QString &text);
bool ReadTestBook(const QString &path, CTestBook &desc, QString &error);

// Writes the description as a .xlsx workbook; false with `error`.
bool WriteTestXlsx(const CTestBook &desc, const QString &path, QString &error);
// Runs make_xls.py on the description file; false with `error` (python3-xlwt missing...).
bool WriteTestXls(const QString &descPath, const QString &path, QString &error, bool password = false);
// Writes the description text to a file beside `path` and then the .xls workbook.
bool WriteTestXlsFromText(const QString &descText, const QString &path, QString &error, bool password = false);

// The members of a zip archive: read one, replace or add one, delete one.
QByteArray ReadZipMember(const QString &archive, const QString &member);
bool WriteZipMember(const QString &archive, const QString &member, const QByteArray &data);
bool DeleteZipMember(const QString &archive, const QString &member);

QByteArray ReadFileBytes(const QString &path);
bool WriteFileBytes(const QString &path, const QByteArray &data);
