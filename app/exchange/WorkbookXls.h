#pragma once
// The .xls reader behind CWorkbook: Excel 97-2003 (BIFF) workbooks through libfreexl.
// libfreexl keeps no cell type for booleans and no merged ranges: a boolean reads as the
// number 1 or 0, and a merged block as its first cell with the others empty.

#include "exchange/Workbook.h"

#include <QStringList>

class CWorkbookXls : public CWorkbook
{
public:
    static std::unique_ptr<CWorkbook> Open(const QString &path, QString &error, const CWorkbookLimits &limits);
    ~CWorkbookXls() override;

    QStringList SheetNames() const override { return m_sheetNames; }
    bool ReadSheet(const QString &name, CWorksheet &sheet, QString &error) override;
    bool Uses1904Dates() const override { return m_date1904; }

private:
    CWorkbookXls(const void *handle, const CWorkbookLimits &limits) : m_handle(handle), m_limits(limits) {}

    const void *m_handle = nullptr;
    CWorkbookLimits m_limits;
    QStringList m_sheetNames;
    bool m_date1904 = false;
};
