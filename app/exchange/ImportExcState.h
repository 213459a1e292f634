#pragma once
// The "Import excel data" dialog's values and work, without widgets: the workbook and its
// sheets, the preview of the selected sheet, the 36 import fields and the columns they take
// (typed, mapped from the header words or loaded from a ".def" file), the units of the
// sheet's data, and the import run that writes persons, entries and contact rows.
//
// A run writes everything in one transaction: any failure (a cell of the wrong kind, merged
// cells among the data, an identifier past 65535, an engine error, a cancel) rolls it all
// back and the user is told the row and the reason.

#include "exchange/ImportCells.h"
#include "exchange/PersonHashTable.h"
#include "exchange/Workbook.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <vector>

class CHybridDatabase;
class CMessageSink;

namespace ImportField {
enum : int {
    FirstName = 0,
    LastName,
    Gender,
    Race,
    Birthday,
    TestDate,
    Weight,
    Height,
    Systolic,
    Diastolic,
    HeadCircumference,
    Glucose,
    TotalCholesterol,
    Hdl,
    Triglycerides,
    PersonId,
    Age,
    Waist,
    Address,
    City,
    State,
    Zip,
    Email,
    Phone,
    Custom1,
    Custom10 = Custom1 + 9,
    Smoker,
    Hypertension,
    Count
};
}

// What an import field takes from its cell.
enum class ImportFieldKind { Text, FreeText, Date, Number, YesNo };

struct CImportFieldInfo
{
    const char *key;   // its key in a ".def" file
    const char *label; // its label in the dialog
    int editId;        // the control of its edit
    ImportFieldKind kind;
};

// One combo item: its text and item data.
struct CImportComboItem
{
    QString text;
    int data = 0;
};

// How a run ended.
enum class ImportOutcome { NothingToImport, Imported, Failed, Cancelled };

class CImportExcState
{
public:
    static constexpr int kFields = ImportField::Count;
    static constexpr int kMaxColumns = 240;
    static constexpr int kMaxPreviewRows = 250;
    // The first free field is sought among fields 0 to 33: smoker and hypertension are
    // never filled by the automatic mapping.
    static constexpr int kAutoMappedFields = ImportField::Custom10 + 1;
    // Identifiers stay below 65536 (the record filter packs two into 32 bits).
    static constexpr long kMaxIdentifier = 65535;

    static const CImportFieldInfo &Field(int index);
    // The unit lists: age (1 days, 2 months, 3 years) and the four laboratory values, whose
    // item data are the bits of the laboratory-unit mask.
    static QList<CImportComboItem> AgeUnitItems();
    enum LabList { LabGlucose, LabTotalCholesterol, LabHdl, LabTriglycerides, kLabLists };
    static QList<CImportComboItem> LabUnitItems(int list);

    CImportExcState();

    // Fills the sheet names (sorted) from the workbook and selects the first. False, with
    // the reason shown through `sink`, when the workbook cannot be read or holds no sheet.
    bool ListSheets(CMessageSink &sink);
    // Reads the selected sheet and builds its preview: at most 240 columns headed
    // "name (n)" and 250 rows; every mapping made before is discarded and the columns are
    // mapped afresh from their headers. False, with the reason shown, when the sheet cannot
    // be read.
    bool ShowPreview(CMessageSink &sink);
    void ClearPreview();

    // Gives `column` to the field its header names (see the automatic mapping rules).
    void AutoMapColumn(int column, const QString &header);
    // Gives `column` to the lowest of fields 0-33 without a column; none free: unassigned.
    void AssignFirstFreeField(int column);
    // The field texts to field columns (a typed 1-based number; empty or no number: none).
    void ReadMapping();
    // The field columns to field texts.
    void ShowMapping();

    // The laboratory-unit mask of the selected lab units, and the age unit's item data.
    int GetLabUnitMask() const;
    int GetAgeUnit() const { return m_nAgeUnit; }

    // The ".def" definition file: the bytes written, and reading them back (any line end).
    QByteArray DefinitionBytes() const;
    void ReadDefinitions(const QByteArray &bytes);
    // Writes or reads the file; false when it cannot be opened (nothing changes then).
    bool SaveDefinitions(const QString &path) const;
    bool LoadDefinitions(const QString &path);

    // Imports every data row of the previewed sheet into `db` in one transaction, reading
    // the field texts first. `progress`(rows done, rows) runs after each row; returning
    // false cancels the run. Failures and a cancel are shown through `sink`.
    ImportOutcome RunImport(CHybridDatabase &db, CMessageSink &sink,
                            const std::function<bool(int, int)> &progress = {});

    // The cell of the current row's column as text; false (text untouched) for no column, a
    // column past the row, or an empty cell.
    bool GetCellText(int column, QString &text) const;
    // The current row's age in days, smoker and hypertension codes.
    long GetAgeInDays() const;
    int GetSmokerCode() const;
    int GetHypertensionCode() const;

    // The sheet's table: the header row and the first column of its used range, its columns
    // (at most 240) and the rows that follow the header and hold values.
    int HeaderRow() const { return m_headerRow; }
    int FirstColumn() const { return m_firstColumn; }
    int ColumnCount() const { return int(m_headers.size()); }
    const QStringList &Headers() const { return m_headers; }
    const std::vector<int> &DataRows() const { return m_dataRows; }

    // Dialog values.
    QString m_strPath;
    QStringList m_sheetNames;
    QString m_strSheet;
    std::array<QString, kFields> m_fieldTexts;
    std::array<int, kFields> m_fieldColumns;
    QString m_strStartRow = QStringLiteral("1");
    QString m_strMale = QStringLiteral("M");
    int m_nLengthUnit = 0; // 1 inch, 0 centimetre
    int m_nWeightUnit = 0; // 1 pound, 0 kilogram
    int m_nAgeUnit = 3;
    std::array<int, kLabLists> m_labUnits{}; // item data of the selected laboratory units

    // The preview: column headings and the rows' cell texts.
    QStringList m_previewHeaders;
    QList<QStringList> m_previewRows;

    // The persons of the last run.
    CPersonHashTable m_personTable;
    int m_nImportedRows = 0;

private:
    struct RowCell
    {
        QString text;
        const CWorkbookCell *cell = nullptr;
    };

    void LoadPersonTable();
    long InsertPerson(int &gender, long &entryId);
    void InsertRecord(long personId, long entryId);
    void InsertContactInfo(long personId);
    void ReadRow(int sheetRow);
    void CheckRow() const;
    void CheckMergedCells() const;
    QString MergedRangeText(const CWorkbookRange &range) const;
    bool FieldText(int field, QString &text) const;
    const CWorkbookCell *FieldCell(int field) const;
    bool FieldNumber(int field, double &value) const;
    QDate FieldDate(int field) const;
    int YesNoCode(int field) const;
    int SectionMask() const;

    CWorksheet m_sheet;
    int m_headerRow = 0;
    int m_firstColumn = 0;
    QStringList m_headers;
    std::vector<int> m_dataRows;

    // The run.
    CHybridDatabase *m_pDb = nullptr;
    std::vector<RowCell> m_rowCells;
    int m_nCurrentRow = -1; // the sheet row being imported
};

// The value of a ".def" line: what follows its first equals sign, the line right-trimmed;
// empty when there is no equals sign or nothing after it.
QString DefinitionValue(const QString &line);
// Appends "key=value" and the line end CR CR LF; nothing when the value is empty.
void WriteDefinitionLine(QByteArray &file, const char *key, const QString &value);
