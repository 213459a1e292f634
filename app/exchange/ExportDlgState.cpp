/*
 * Turns database entries into rows of text and saves the chosen columns as an .xlsx workbook.
 * PrepareExportTable has to run first: it sets the column names and clears the check marks, and
 * with no names nothing counts as checked. OnExport then drives the run: StageRows walks the
 * joined person and entry rows, ExportRow converts and scores each one into m_stagedRows, and
 * WriteExcelFile puts a header above them. Staging finishes before the target path is touched, so
 * a failed read leaves an existing file alone. The calculator is shared with the application, so
 * its growth standard is saved before scoring and put back afterwards.
 */
#include "exchange/ExportDlgState.h"

#include "GeneralCalculateObj.h"
#include "entry/evaluation/EntryScorer.h"
#include "entry/evaluation/FacadeScoreCalculator.h"
#include "exchange/ExportWorkbook.h"
#include "records/FieldLabels.h"
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"
#include "shell/ProgressShown.h"
#include "shell/SharedRoutines.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// One twelfth of kDaysPerYear (365.25 / 12), so an age in months is exactly twelve times the same
// age in years before rounding.
constexpr double kDaysPerMonth = 30.4375;
constexpr double kDaysPerYear = 365.25;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kKilogramsPerPound = 0.453592;

// The source statement's columns, in the order BuildSourceQuery selects them.
namespace Source {
// These are ordinals into the select list, so a column added to or moved in BuildSourceQuery needs
// the same change here; otherwise ExportRow silently reads a neighbouring value.
enum : int {
    PersonId = 0,
    UnitMask,
    EntryId,
    Birthday,
    Gender,
    Race,
    TestDate,
    Age,
    Height,
    Weight,
    Waist,
    Systolic,
    Diastolic,
    HeadCircumference,
    IdText,
    FirstName,
    LastName,
    Triglycerides,
    Hdl,
    Glucose,
    TotalCholesterol,
    Smoker,
    Hypertension,
};
}

// Street to Custom10 are positions 35 to 51, so this is 17 texts. ReadContacts must select the
// same number in the same order, because ExportRow copies them by offset from Street.
constexpr int kContactTexts = ExportColumn::Custom10 - ExportColumn::Street + 1;

// Our names of columns 0-41; the custom fields are named after their number until the
// database's labels apply.
constexpr const char *kColumnNames[ExportColumn::Custom1] = {
    "ID",
    "First Name",
    "Last Name",
    "Birthday",
    "Gender",
    "Race",
    "Test Date",
    "Age",
    "Height",
    "Height Percentile",
    "Height Z",
    "Weight",
    "Weight Percentile",
    "Weight Z",
    "Weight-for-Height Percentile",
    "Weight-for-Height Z",
    "BMI",
    "BMI Percentile",
    "BMI Z",
    "Waist",
    "Waist Percentile",
    "Nutrition Status",
    "Systolic",
    "Systolic Percentile",
    "Diastolic",
    "Diastolic Percentile",
    "Head Circumference",
    "Head Circumference Percentile",
    "Head Circumference Z",
    "Triglycerides",
    "HDL Cholesterol",
    "Glucose",
    "Total Cholesterol",
    "Smoker",
    "Hypertension Treated",
    "Street",
    "City",
    "State",
    "Zip",
    "Country",
    "Email",
    "Phone",
};

// Puts the calculator back into the growth standard it had, on every way out of an export.
class CChartTypeKeeper
{
public:
    explicit CChartTypeKeeper(CGeneralCalculateObj &calculator)
        : m_calculator(calculator), m_saved(calculator.GetChartType())
    {
    }
    ~CChartTypeKeeper() { m_calculator.SetChartType(m_saved); }
    // Copying is barred because a second keeper would restore the standard a second time, possibly
    // after somebody else had changed it.
    CChartTypeKeeper(const CChartTypeKeeper &) = delete;
    CChartTypeKeeper &operator=(const CChartTypeKeeper &) = delete;

private:
    CGeneralCalculateObj &m_calculator;
    unsigned long m_saved;
};

// Tells the view that filter lookups begin (lParam 0) and, on every way out, that they end (1).
class CFilterLookupScope
{
public:
    // When inactive the stored view is null, and both messages are then sent with that null
    // target. The choice is made once here, so the begin and end messages go to the same view.
    CFilterLookupScope(QObject *view, bool active) : m_view(active ? view : nullptr)
    {
        SendProgramMessage(m_view, UWM_FILTERLOOKUP, 0, 0);
    }
    ~CFilterLookupScope() { SendProgramMessage(m_view, UWM_FILTERLOOKUP, 0, 1); }
    CFilterLookupScope(const CFilterLookupScope &) = delete;
    CFilterLookupScope &operator=(const CFilterLookupScope &) = delete;

private:
    QObject *m_view;
};

QString NativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A whole number, or empty when it is not above 0.
QString PositiveIntegerText(long value)
{
    return value > 0 ? QString::number(value) : QString();
}

// A yes/no code (1 or 0); "not answered" and the missing value stay empty.
QString CodeText(long code)
{
    return code == 0 || code == 1 ? QString::number(code) : QString();
}

} // namespace

// Covers all 52 positions: the table serves 0 to 41, and 42 to 51 become "Field1" to "Field10"
// (column 44 gives 44 - 42 + 1, "Field3"). Any other number gives an empty name.
QString CExportDlgState::DefaultColumnName(int column)
{
    if (column >= 0 && column < ExportColumn::Custom1)
        return QString::fromLatin1(kColumnNames[column]);
    if (column >= ExportColumn::Custom1 && column <= ExportColumn::Custom10)
        return QStringLiteral("Field%1").arg(column - ExportColumn::Custom1 + 1);
    return QString();
}

QList<CExportComboItem> CExportDlgState::StandardItems()
{
    // The numbers do not follow the display order: the second item carries 5, not 2. A selection
    // must therefore be stored as its item data, never as its list position.
    return {{QStringLiteral("CDC Standard"), 1},
            {QStringLiteral("Charts for Achondroplasia"), 5},
            {QStringLiteral("Charts for Down Syndrome"), 4},
            {QStringLiteral("WHO Standard"), 2},
            {QStringLiteral("WHO Standard(CANADA)"), 3}};
}

QList<CExportComboItem> CExportDlgState::AgeUnitItems()
{
    return {{QStringLiteral("Day(s)"), 1}, {QStringLiteral("Month(s)"), 2}, {QStringLiteral("Year(s)"), 3}};
}

QList<CExportComboItem> CExportDlgState::LabUnitItems(int list)
{
    // Indexed by LabList: glucose 8, total cholesterol 2, HDL 4, triglycerides 1. The index is
    // used directly, so the caller must pass a value from 0 to 3. The mg/dL item carries 0, which
    // lets GetLabUnitMask simply combine the selections.
    static const int kBits[kLabLists] = {8, 2, 4, 1};
    return {{QStringLiteral("mg/dL"), 0}, {QStringLiteral("mmol/L"), kBits[list]}};
}

CExportDlgState::CExportDlgState(CHybridDatabase &db, CGeneralCalculateObj &calculator, CMessageSink &sink)
    : m_db(db), m_calculator(calculator), m_sink(sink)
{
    const unsigned long standard = calculator.GetChartType();
    // A calculator set to something outside 1 to 5 has no matching item in StandardItems, so the
    // preselection falls back to 1.
    m_nStandard = standard >= 1 && standard <= 5 ? int(standard) : 1;
}

void CExportDlgState::PrepareExportTable()
{
    // Names and marks are reset before the database check, so a closed database leaves an empty
    // list and no marks from an earlier one.
    m_columnNames.clear();
    m_checked.fill(false);
    if (!m_db.IsOpen())
        return;
    for (int column = 0; column < kColumns; ++column)
        m_columnNames.append(DefaultColumnName(column));
    // Each label is given in turn, like renaming a column: a name another column has already
    // is refused and the column keeps the name it had.
    const QMap<int, QString> labels = ReadFieldLabels(m_db);
    // QMap iterates in ascending key order, and key 0 is column 42. The order matters: the label
    // "Field2" for column 42 is refused while column 43 still has that name, but "Field1" is free
    // for column 43 once column 42 has been renamed.
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        const int column = ExportColumn::Custom1 + it.key();
        const QString label = it.value().trimmed();
        if (label.isEmpty() || column > ExportColumn::Custom10)
            continue;
        bool taken = false;
        // The column itself is skipped, so a label that differs from its present name only in
        // case, such as "FIELD1", is still accepted.
        for (int other = 0; other < kColumns && !taken; ++other)
            taken = other != column && m_columnNames[other].compare(label, Qt::CaseInsensitive) == 0;
        if (!taken)
            m_columnNames[column] = label;
    }
}

void CExportDlgState::CheckAll()
{
    for (int column = 0; column < m_columnNames.size(); ++column)
        m_checked[size_t(column)] = true;
}

bool CExportDlgState::IsChecked(int column) const
{
    // The bound is the number of names, not kColumns, so before PrepareExportTable has run with an
    // open database this is false for any column.
    return column >= 0 && column < m_columnNames.size() && m_checked[size_t(column)];
}

void CExportDlgState::SetChecked(int column, bool checked)
{
    if (column >= 0 && column < m_columnNames.size())
        m_checked[size_t(column)] = checked;
}

bool CExportDlgState::AnyChecked(int first, int last) const
{
    for (int column = first; column <= last; ++column)
        if (IsChecked(column))
            return true;
    return false;
}

QStringList CExportDlgState::BuildCheckedColumnList() const
{
    QStringList names;
    for (int column = 0; column < m_columnNames.size(); ++column)
        if (m_checked[size_t(column)])
            names.append(m_columnNames[column]);
    return names;
}

int CExportDlgState::GetLabUnitMask() const
{
    // Each selected item contributes its own bit or 0. Glucose and HDL in mmol/L with the other
    // two in mg/dL give 8 | 4 = 12.
    int mask = 0;
    for (int bits : m_labUnits)
        mask |= bits;
    return mask;
}

bool CExportDlgState::ExportZScore(double &z, const _TAGResultdata &results, int kind)
{
    // The kinds are the scores' validity bits.
    const double *field = nullptr;
    switch (kind) {
    case RESULT_WFA_Z: field = &results.wfaZ; break;
    case RESULT_HFA_Z: field = &results.hfaZ; break;
    case RESULT_BMI_Z: field = &results.bmiZ; break;
    case RESULT_HC_Z: field = &results.hcZ; break;
    case RESULT_WFH_Z: field = &results.wfhZ; break;
    default: return false;
    }
    // The score is only read when its validity bit is set. On a false return z is left as the
    // caller had it.
    if (!results.Has(std::uint32_t(kind)))
        return false;
    z = *field;
    return true;
}

std::optional<double> CExportDlgState::ToLength(double centimetres, bool inch)
{
    // Written as a negated comparison so that NaN is refused along with 0 and negative values. In
    // inches, 127 cm gives 127 / 2.54 = 50.
    if (!(centimetres > 0))
        return std::nullopt;
    return inch ? centimetres / kCentimetresPerInch : centimetres;
}

std::optional<double> CExportDlgState::ToWeight(double kilograms, bool pound)
{
    if (!(kilograms > 0))
        return std::nullopt;
    return pound ? kilograms / kKilogramsPerPound : kilograms;
}

// Only the one bit is compared in both masks: set means mmol/L, clear means mg/dL. Stored glucose
// of 5.5 with bit 8 set and a target mask without it gives 5.5 * 18 = 99; the opposite case
// divides. If both masks agree, or the bit is not one of the four, the value passes unchanged.
std::optional<double> CExportDlgState::ToLabUnit(double value, int bit, int storedMask, int targetMask)
{
    if (!(value > 0))
        return std::nullopt;
    double factor = 1;
    switch (bit) {
    case 1: factor = kTriglyceridesFactor; break;
    case 2:
    case 4: factor = kCholesterolFactor; break;
    case 8: factor = kGlucoseFactor; break;
    default: return value;
    }
    const bool storedMmol = (storedMask & bit) != 0;
    const bool wantedMmol = (targetMask & bit) != 0;
    if (storedMmol && !wantedMmol)
        return value * factor;
    if (!storedMmol && wantedMmol)
        return value / factor;
    return value;
}

QString CExportDlgState::NumberText(const std::optional<double> &value)
{
    // Infinite and NaN results also become an empty cell, so callers can pass a computed value
    // without testing it first.
    if (!value || !std::isfinite(*value))
        return QString();
    return QString::number(*value, 'f', 3);
}

// The inner join leaves out persons without any entry. StageRows counts with the same join, so a
// change to it here has to be made there too, or the progress total no longer fits.
QString CExportDlgState::BuildSourceQuery()
{
    // Every entry with its person; contact rows are read apart, so that a person without one
    // is exported too. Ordinals as in Source.
    return QStringLiteral("select a.personid, b.unitmask, b.entryid, a.birthday, a.gender, a.race, b.test_date, "
                          "b.age, b.height, b.weight, b.waist, b.sbp, b.dbp, b.head_cir, a.ssn_or_other_id, "
                          "a.fname, a.lname, b.fbt, b.bhc, b.fg, b.tchl, b.smoker, b.hyper "
                          "from persons a inner join records b on a.personid = b.personid "
                          "order by a.personid, b.entryid");
}

CExportDlgState::Contacts CExportDlgState::ReadContacts()
{
    Contacts contacts;
    CHybridRecordset rs(&m_db);
    rs.Open(QStringLiteral("select personid, street, city, state, zip, country, email, phone, field1, field2, "
                           "field3, field4, field5, field6, field7, field8, field9, field10 from contactinfo"));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // Ordinal 0 is the person, so text i is at 1 + i in the loop below.
        const long personId = rs.GetLong(0);
        // A person has one contact row; should there be more, the first is exported.
        if (contacts.contains(personId))
            continue;
        QStringList texts;
        texts.reserve(kContactTexts);
        for (int i = 0; i < kContactTexts; ++i)
            texts.append(rs.GetString(1 + i));
        contacts.insert(personId, texts);
    }
    return contacts;
}

int CExportDlgState::ExportRow(const CHybridRecordset &rs, const Contacts &contacts)
{
    using namespace ExportColumn;
    // Unqualified names such as Height are positions in the exported row, while Source::Height is
    // an ordinal in the query. The two numberings differ, so mixing them up compiles but reads or
    // fills the wrong column.
    const long personId = rs.GetLong(Source::PersonId);
    const int storedMask = int(rs.GetLong(Source::UnitMask));
    const long entryId = rs.GetLong(Source::EntryId);
    // The view is asked before any conversion or scoring, so an entry outside the filter costs one
    // message only. A reply of 0 leaves the entry out.
    if (m_nDataSource == 1
        && SendProgramMessage(m_pOwnerView, UWM_ISINFILTER, WPARAM(personId), LPARAM(entryId)) == 0)
        return 0;

    // Indexed by export column, whether checked or not. Cheap values are filled in regardless and
    // the scored ones mostly on demand; the loop at the end picks out the checked ones.
    std::array<QString, kColumns> values;
    // Person part.
    const long gender = rs.GetLong(Source::Gender);
    const QString race = rs.GetString(Source::Race);
    if (IsChecked(Id)) {
        const QString id = rs.GetString(Source::IdText);
        values[Id] = id.isEmpty() ? QString::number(personId) : id;
    }
    if (IsChecked(FirstName))
        values[FirstName] = rs.GetString(Source::FirstName);
    if (IsChecked(LastName))
        values[LastName] = rs.GetString(Source::LastName);
    if (IsChecked(Birthday))
        values[Birthday] = DateText(rs.GetDate(Source::Birthday));
    if (IsChecked(Gender) && gender >= 0)
        values[Gender] = QString::number(gender);
    values[Race] = race;

    // Computed part.
    values[TestDate] = DateText(rs.GetDate(Source::TestDate));
    // The stored age is in days, and a fraction of a day is dropped. For 4018 days the cell shows
    // "4018.00" in days, "132.01" in months or "11.00" in years; an age of 0 or less leaves it
    // empty.
    const double days = std::trunc(rs.GetDouble(Source::Age));
    if (days > 0) {
        const double age = m_nAgeUnit == 1 ? days : m_nAgeUnit == 2 ? days / kDaysPerMonth : days / kDaysPerYear;
        values[Age] = QString::number(age, 'f', 2);
    }
    const bool inch = m_nLengthUnit == 1, pound = m_nWeightUnit == 1;
    const double height = rs.GetDouble(Source::Height);
    const double weight = rs.GetDouble(Source::Weight);
    const double waist = rs.GetDouble(Source::Waist);
    const double head = rs.GetDouble(Source::HeadCircumference);
    const long systolic = rs.GetLong(Source::Systolic);
    const long diastolic = rs.GetLong(Source::Diastolic);
    values[Height] = NumberText(ToLength(height, inch));
    values[Weight] = NumberText(ToWeight(weight, pound));
    values[Waist] = NumberText(ToLength(waist, inch));
    values[HeadCircumference] = NumberText(ToLength(head, inch));
    values[Systolic] = PositiveIntegerText(systolic);
    values[Diastolic] = PositiveIntegerText(diastolic);
    // BMI uses the stored kilograms and centimetres, so the chosen export units do not affect it:
    // 50 kg at 150 cm gives 50 / (1.5 * 1.5) = 22.222. The check also prevents a division by zero.
    if (weight > 0 && height > 0) {
        const double metres = height / 100;
        values[Bmi] = NumberText(weight / (metres * metres));
    }

    // The scorer is given the stored metric values and the age in months, not the converted cell
    // texts. The waist is deliberately absent here, as it gets its own measures further down.
    _TAGEntryMeasures measures;
    measures.months = days / kDaysPerMonth;
    measures.gender = int(gender);
    measures.raceCode = RaceCode(race);
    measures.weight = weight;
    measures.height = height;
    measures.headCircumference = head;
    measures.systolic = int(systolic);
    measures.diastolic = int(diastolic);
    CFacadeScoreCalculator calculator(m_calculator);
    CEntryScorer scorer(calculator);
    _TAGResultdata results;
    // Scoring is skipped for a row when no column needs it. Nutrition counts as one that does,
    // because it is worked out from the results that ScoreGrowth fills in. The ranges rely on the
    // percentile and z columns being adjacent in ExportColumn.
    const bool growth = AnyChecked(HeightPercentile, HeightZ) || AnyChecked(WeightPercentile, WeightForHeightZ)
                        || AnyChecked(BmiPercentile, BmiZ) || IsChecked(Nutrition) || AnyChecked(HeadPercentile, HeadZ);
    if (growth) {
        // The waist is scored below: the export gives its percentile truncated.
        scorer.ScoreGrowth(measures, m_nStandard, results);
        const struct {
            int percentileColumn;
            int kind;
        } scores[] = {{HeightPercentile, RESULT_HFA_Z},
                      {WeightPercentile, RESULT_WFA_Z},
                      {WeightForHeightPercentile, RESULT_WFH_Z},
                      {BmiPercentile, RESULT_BMI_Z},
                      {HeadPercentile, RESULT_HC_Z}};
        for (const auto &score : scores) {
            double z = 0;
            if (!ExportZScore(z, results, score.kind))
                continue;
            // The z column directly follows its percentile column in ExportColumn, hence the + 1.
            // This holds for all five pairs and must survive any reordering.
            values[size_t(score.percentileColumn) + 1] = NumberText(z);
            if (IsChecked(score.percentileColumn))
                values[size_t(score.percentileColumn)] = NumberText(calculator.GetPercentileFromZ(z));
        }
    }
    if (IsChecked(WaistPercentile) && waist > 0) {
        // A fresh set of measures holding only the waist, with the same age, gender and race,
        // keeps this call apart from the growth results above.
        _TAGEntryMeasures waistOnly;
        waistOnly.months = measures.months;
        waistOnly.gender = measures.gender;
        waistOnly.raceCode = measures.raceCode;
        waistOnly.waist = waist;
        const double percentile = scorer.Percentiles(waistOnly, m_nStandard, true).waist;
        // The cast drops the decimals, so 85.9 is exported as "85", and a percentile below 1
        // leaves the cell empty.
        values[WaistPercentile] = PositiveIntegerText(long(percentile));
    }
    if (IsChecked(Nutrition))
        values[Nutrition] = scorer.Nutrition(measures, days, results, m_nStandard).summary;
    if (IsChecked(SystolicPercentile) || IsChecked(DiastolicPercentile)) {
        // Adds to the same results object after Nutrition has read it. Both pressures are scored
        // together, and the final loop drops the one that is not checked.
        scorer.ScorePressures(measures, m_nStandard, results);
        if (results.Has(RESULT_SBP))
            values[SystolicPercentile] = NumberText(results.sbpPercentile);
        if (results.Has(RESULT_DBP))
            values[DiastolicPercentile] = NumberText(results.dbpPercentile);
    }
    const int targetMask = GetLabUnitMask();
    // The bits must match those in LabUnitItems and ToLabUnit. Total cholesterol (2) and HDL (4)
    // share a conversion factor but can be stored and exported in different units.
    const struct {
        int column;
        int source;
        int bit;
    } labs[] = {{Triglycerides, Source::Triglycerides, 1},
                {Hdl, Source::Hdl, 4},
                {Glucose, Source::Glucose, 8},
                {TotalCholesterol, Source::TotalCholesterol, 2}};
    for (const auto &lab : labs) {
        if (IsChecked(lab.column))
            values[size_t(lab.column)] =
                NumberText(ToLabUnit(rs.GetDouble(lab.source), lab.bit, storedMask, targetMask));
    }
    if (IsChecked(Smoker))
        values[Smoker] = CodeText(rs.GetLong(Source::Smoker));
    if (IsChecked(Hypertension))
        values[Hypertension] = CodeText(rs.GetLong(Source::Hypertension));

    // Contact part: a person without a contact row has these columns empty.
    const auto contact = contacts.constFind(personId);
    if (contact != contacts.cend())
        for (int i = 0; i < kContactTexts; ++i)
            values[size_t(Street + i)] = contact->value(i);

    QStringList row;
    row.reserve(kColumns);
    // Appending in position order gives the same sequence as BuildCheckedColumnList, which is what
    // keeps the cells under their headers. Empty values are appended too, since leaving one out
    // would shift the rest of the row.
    for (int column = 0; column < m_columnNames.size(); ++column)
        if (m_checked[size_t(column)])
            row.append(values[size_t(column)]);
    m_stagedRows.push_back(std::move(row));
    return 1;
}

bool CExportDlgState::StageRows()
{
    m_stagedRows.clear();
    m_nSourceRows = 0;
    // Both guards stand outside the guarded call, so they also take effect when reading fails.
    // They are undone in reverse: the filter lookup ends first, then the growth standard is
    // restored.
    const CChartTypeKeeper keeper(m_calculator);
    const CFilterLookupScope lookup(m_pOwnerView, m_nDataSource == 1);
    return CatchDatabaseErrors(m_sink, [this] {
        // The contact table is read only when one of its columns is checked. It is loaded whole
        // beforehand, so ExportRow finds a person by a hash lookup instead of a query per entry.
        const bool contactColumns = AnyChecked(ExportColumn::Street, ExportColumn::Custom10);
        const Contacts contacts = contactColumns ? ReadContacts() : Contacts();
        {
            CHybridRecordset count(&m_db);
            count.Open(QStringLiteral("select count(*) from persons a inner join records b "
                                      "on a.personid = b.personid"));
            m_nSourceRows = count.IsEOF() ? 0 : int(count.GetLong(0));
        }
        CHybridRecordset rs(&m_db);
        rs.Open(BuildSourceQuery());
        int staged = 0;
        int read = 0;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            staged += ExportRow(rs, contacts);
            ++read;
            // Reported for filtered-out rows as well, so the count of staged rows can stand still
            // between calls. The total is raised to the rows read if the cursor delivers more than
            // the earlier count, so progress never passes its total.
            if (m_progress)
                m_progress(staged, std::max(m_nSourceRows, read));
        }
    });
}

// The header comes from the present check marks but the rows from those at staging time, so marks
// must not change between StageRows and this call.
bool CExportDlgState::WriteExcelFile()
{
    const QString path = QFileInfo(m_strPath).absoluteFilePath();
    // Looked up before the write, so that the error text tells whether a file was already there to
    // be replaced.
    const bool existed = QFileInfo::exists(path);
    QString error;
    if (WriteExportWorkbook(path, BuildCheckedColumnList(), m_stagedRows, error))
        return true;
    const QString text = existed ? QStringLiteral("File %1 can not be replaced").arg(NativePath(path))
                                 : QStringLiteral("File %1 can not be written").arg(NativePath(path));
    m_sink.MessageBox(text + QStringLiteral("\n\n") + error, MB_OK | MB_ICONERROR);
    return false;
}

ExportOutcome CExportDlgState::OnExport()
{
    if (!m_db.IsOpen() || BuildCheckedColumnList().isEmpty())
        return ExportOutcome::NothingToDo;
    if (m_strPath.trimmed().isEmpty()) {
        m_sink.MessageBox(QStringLiteral("Please enter the target file."), MB_OK | MB_ICONINFORMATION);
        return ExportOutcome::NothingToDo;
    }
    bool staged = false;
    {
        // The inner block ends the progress display before any question about replacing the file
        // appears.
        const CProgressShown shown(m_progressShown);
        staged = StageRows();
    }
    // Rows staged before a read error may still be in m_stagedRows, but stopping here keeps a
    // partial export from being written. A successful read without entries goes on and yields a
    // workbook with only the header.
    if (!staged)
        return ExportOutcome::Failed;
    const QString path = QFileInfo(m_strPath).absoluteFilePath();
    // Any answer other than Yes, including a closed box, counts as a refusal. The staged rows stay
    // in memory, but the next OnExport stages them afresh.
    if (QFileInfo::exists(path)
        && m_sink.MessageBox(QStringLiteral("File %1 already exist. Do you want to replace it?").arg(NativePath(path)),
                             MB_YESNO | MB_ICONQUESTION) != IDYES)
        return ExportOutcome::Declined;
    if (!WriteExcelFile())
        return ExportOutcome::Failed;
    // Reached only after a successful write, and given the same absolute path that was checked and
    // written. The callback is optional.
    if (m_openWorkbook)
        m_openWorkbook(path);
    return ExportOutcome::Written;
}
