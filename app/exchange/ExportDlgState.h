#pragma once
// The "Export data" dialog's values and work, without widgets: the 52 export columns and
// which of them are checked, the rows (every entry, or those the record list's filter
// holds), the growth standard and the target units, and the export run that stages one row
// per entry in memory and writes the checked columns as an .xlsx workbook.
//
// Every computed column comes from the one entry scorer on the application's calculator,
// whose growth standard is the same after an export as before it, whatever happened. The
// target file changes only when a complete workbook has been written, and only then is it
// opened; after a failure nothing is opened and the user is told why.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class CGeneralCalculateObj;
class CHybridDatabase;
class CHybridRecordset;
class CMessageSink;
class QObject;
struct _TAGResultdata;

// The export columns: positions and meanings are fixed.
namespace ExportColumn {
enum : int {
    Id = 0,
    FirstName,
    LastName,
    Birthday,
    Gender,
    Race,
    TestDate,
    Age,
    Height,
    HeightPercentile,
    HeightZ,
    Weight,
    WeightPercentile,
    WeightZ,
    WeightForHeightPercentile,
    WeightForHeightZ,
    Bmi,
    BmiPercentile,
    BmiZ,
    Waist,
    WaistPercentile,
    Nutrition,
    Systolic,
    SystolicPercentile,
    Diastolic,
    DiastolicPercentile,
    HeadCircumference,
    HeadPercentile,
    HeadZ,
    Triglycerides,
    Hdl,
    Glucose,
    TotalCholesterol,
    Smoker,
    Hypertension,
    Street,
    City,
    State,
    Zip,
    Country,
    Email,
    Phone,
    Custom1,
    Custom10 = Custom1 + 9,
    Count
};
}

// One item of a drop-down list: its text and item data.
struct CExportComboItem
{
    QString text;
    int data = 0;
};

// How an export ended.
enum class ExportOutcome {
    NothingToDo, // no database, no column checked or no target: nothing happened
    Written,     // the workbook was written (and handed to the opener)
    Declined,    // the user kept the existing file
    Failed       // an error was shown; the target is as it was
};

class CExportDlgState
{
public:
    static constexpr int kColumns = ExportColumn::Count;
    // Conversion factors from mmol/L to mg/dL, by bit of the laboratory-unit mask.
    static constexpr double kTriglyceridesFactor = 88.6; // bit 1
    static constexpr double kCholesterolFactor = 38.7;   // bits 2 (total) and 4 (HDL)
    static constexpr double kGlucoseFactor = 18.0;       // bit 8

    // The name of a column before the database's custom-field labels are applied.
    static QString DefaultColumnName(int column);
    // The lists: growth standards (1-5), age units (1 days, 2 months, 3 years) and the four
    // laboratory lists, whose item data are the bits of the laboratory-unit mask; each in the
    // order shown.
    enum LabList { LabGlucose, LabTotalCholesterol, LabHdl, LabTriglycerides, kLabLists };
    static QList<CExportComboItem> StandardItems();
    static QList<CExportComboItem> AgeUnitItems();
    static QList<CExportComboItem> LabUnitItems(int list);

    // `db` is the records database; `calculator` the application's calculator facade, whose
    // growth standard preselects the standard here; messages go to `sink`.
    CExportDlgState(CHybridDatabase &db, CGeneralCalculateObj &calculator, CMessageSink &sink);

    // The column names: ours for columns 0-41, the open database's custom-field labels for
    // 42-51. A label that is empty or already the name of another column leaves the column
    // its own name. Without a database the list is empty (nothing can be checked).
    void PrepareExportTable();
    const QStringList &ColumnNames() const { return m_columnNames; }

    void CheckAll();
    bool IsChecked(int column) const;
    void SetChecked(int column, bool checked);
    // The names of the checked columns in position order (the workbook's header row).
    QStringList BuildCheckedColumnList() const;
    // The laboratory-unit mask of the selected laboratory units.
    int GetLabUnitMask() const;

    // The whole export: stages the rows, asks before replacing an existing file, writes the
    // workbook and hands it to m_openWorkbook.
    ExportOutcome OnExport();
    // The statement that reads every entry with its person (in person and entry order); the
    // column ordinals ExportRow reads are fixed.
    static QString BuildSourceQuery();
    // Stages one row per exported entry into StagedRows(); false (with the engine's message
    // shown) when the database could not be read.
    bool StageRows();
    // Writes the header and the staged rows to the target path; false with the reason shown.
    bool WriteExcelFile();
    const std::vector<QStringList> &StagedRows() const { return m_stagedRows; }
    int SourceRowCount() const { return m_nSourceRows; }

    // The z-score of `kind` among the scores (1 weight-for-age, 2 height-for-age, 4 BMI-for-
    // age, 8 head-circumference-for-age, 16 weight-for-height); false when there is none.
    static bool ExportZScore(double &z, const _TAGResultdata &results, int kind);
    // A measure or laboratory value of the stored row in the target unit; none when it was
    // not taken (0 or less).
    static std::optional<double> ToLength(double centimetres, bool inch);
    static std::optional<double> ToWeight(double kilograms, bool pound);
    // `bit` of the laboratory-unit mask: the stored value in `storedMask`'s unit converted to
    // `targetMask`'s.
    static std::optional<double> ToLabUnit(double value, int bit, int storedMask, int targetMask);
    // "%.3f" of a value; empty when there is none.
    static QString NumberText(const std::optional<double> &value);

    // Dialog values.
    QString m_strPath;
    int m_nLengthUnit = 1; // 1 inch, 0 centimetre
    int m_nWeightUnit = 1; // 1 pound, 0 kilogram
    int m_nDataSource = 0; // 1 the record list's filter results, 0 all records
    int m_nStandard = 1;   // growth standard 1-5
    int m_nAgeUnit = 3;    // 1 days, 2 months, 3 years
    std::array<int, kLabLists> m_labUnits{}; // item data of the selected laboratory units

    // The view that answers the filter messages (UWM_FILTERLOOKUP, UWM_ISINFILTER).
    QObject *m_pOwnerView = nullptr;
    // Progress while rows are staged (rows staged, rows read so far of the total), and
    // the progress window shown or hidden around the run.
    std::function<void(int, int)> m_progress;
    std::function<void(bool)> m_progressShown;
    // Opens the written workbook with the desktop's program; tests leave it empty or record.
    std::function<void(const QString &)> m_openWorkbook;

private:
    // A person's contact texts: street, city, state, zip, country, email, phone and the ten
    // custom fields.
    using Contacts = QHash<long, QStringList>;
    // Stages the cursor's row; 1 when it was staged, 0 when the filter left it out.
    int ExportRow(const CHybridRecordset &rs, const Contacts &contacts);
    Contacts ReadContacts();
    bool AnyChecked(int first, int last) const;

    CHybridDatabase &m_db;
    CGeneralCalculateObj &m_calculator;
    CMessageSink &m_sink;
    QStringList m_columnNames;
    std::array<bool, kColumns> m_checked{};
    std::vector<QStringList> m_stagedRows;
    int m_nSourceRows = 0;
};
