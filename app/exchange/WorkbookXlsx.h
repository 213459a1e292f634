#pragma once
// The .xlsx reader behind CWorkbook: the zip archive through libzip, its XML parts through
// QXmlStreamReader, streamed member by member so that no part is ever held unpacked whole.
// Part names come from the package's relationship files and are resolved inside the archive.

#include "exchange/Workbook.h"

#include <QHash>
#include <QStringList>

#include <vector>

struct zip;

class CWorkbookXlsx : public CWorkbook
{
public:
    static std::unique_ptr<CWorkbook> Open(const QString &path, QString &error, const CWorkbookLimits &limits);
    ~CWorkbookXlsx() override;

    QStringList SheetNames() const override;
    bool ReadSheet(const QString &name, CWorksheet &sheet, QString &error) override;
    bool Uses1904Dates() const override { return m_date1904; }

    // Whether a number format code shows a date (built-in format id, or the code itself).
    static bool IsDateFormat(int numFmtId, const QString &formatCode);
    // The archive member a relationship target names, relative to the folder of the part
    // that holds the relationship; empty when it leaves the archive's root.
    static QString ResolvePartName(const QString &sourcePart, const QString &target);

private:
    explicit CWorkbookXlsx(struct zip *archive, const CWorkbookLimits &limits);
    bool LoadWorkbook(QString &error);
    bool LoadSharedStrings(QString &error);
    bool LoadStyles(QString &error);

    struct zip *m_zip = nullptr;
    CWorkbookLimits m_limits;
    QString m_workbookPart;
    QStringList m_sheetNames;
    QStringList m_sheetParts;
    QString m_sharedStringsPart;
    QString m_stylesPart;
    bool m_date1904 = false;
    bool m_shared = false; // shared strings and styles loaded
    QStringList m_strings;
    std::vector<bool> m_dateStyles; // by cell format index
};
