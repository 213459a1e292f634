/*
 * Translates between the filter text and the dialog's nine rows, and runs the filter over the
 * database. Load decodes a text into rows and units, replacing numbers the combos do not offer,
 * and Encode writes them back in the same row order. ApplyFilter works from a CFilterDef instead
 * of the rows: one query settles the conditions on stored columns, then the fetched entries are
 * scored and put through PassesComputed. TestedPercentiles must follow the same rule as
 * PassesComputed, or a condition would compare a percentile that was not requested.
 */
#include "records/FilterDlgState.h"

#include "entry/evaluation/EntryScorer.h"
#include "entry/evaluation/FacadeScoreCalculator.h"
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "shell/MessageSink.h"
#include "shell/SharedRoutines.h"

#include "GeneralCalculateObj.h"

#include <vector>

namespace {
bool Offers(const QList<CFilterComboItem> &items, int data)
{
    for (const CFilterComboItem &item : items)
        if (item.data == data)
            return true;
    return false;
}

// The value as the result list shows it.
double DisplayAge(double days, int ageUnit)
{
    // Only a negative age means missing; 0 days is a valid age, unlike the lengths and weights
    // below, where 0 counts as missing too.
    if (days < 0)
        return -1;
    // 365.25 is 12 times 30.4375, so both units agree: 730.5 days give 2 years or 24 months.
    if (ageUnit == 3)
        return days / 365.25;
    if (ageUnit == 2)
        return days / 30.4375;
    return days;
}
double DisplayLength(double cm, int lengthUnit)
{
    if (cm <= 0)
        return -1;
    return lengthUnit == 1 ? cm / 2.54 : cm;
}
double DisplayWeight(double kg, int weightUnit)
{
    if (kg <= 0)
        return -1;
    return weightUnit == 1 ? kg / 0.453592 : kg;
}
} // namespace

CFilterDlgState::CFilterDlgState()
{
    // A row with a choice starts on the field of its own number, row 5 on field 5 (age) and row 8
    // on field 8 (head circumference).
    for (int row = 0; row < kRows; ++row)
        m_rows[row].field = HasFieldChoice(row) ? row : FixedField(row);
}

int CFilterDlgState::MaxValueLength(int row)
{
    if (row == 0 || row == 1)
        return kMaxNameLength;
    if (IsDateRow(row))
        return 10;
    return HasValue(row) ? kMaxNumberLength : 0;
}

QList<CFilterComboItem> CFilterDlgState::OperatorItems(int row)
{
    if (row == 3)
        return {{QStringLiteral("no defined"), 8}, {QStringLiteral("Male"), 6}, {QStringLiteral("Female"), 7}};
    // "less than" and "greater than" carry kLessEqual and kGreaterEqual, so a value equal to the
    // limit passes as well.
    QList<CFilterComboItem> items = {
        {QStringLiteral("no defined"), 8}, {QStringLiteral("equal to"), 0}, {QStringLiteral("less than"), 1},
        {QStringLiteral("greater than"), 2}, {QStringLiteral("not equal to"), 3},
    };
    // kNotLike is not offered, so Load turns a stored operator 5 into "no defined".
    if (row == 0 || row == 1)
        items.append({QStringLiteral("like"), 4});
    return items;
}

QList<CFilterComboItem> CFilterDlgState::FieldItems()
{
    // The numbers are CFilterDef::Field values and go into the saved text; the order is only that
    // of the list, except that Load falls back to the first item.
    return {
        {QStringLiteral("Age"), 5},
        {QStringLiteral("Height"), 6},
        {QStringLiteral("Weight"), 7},
        {QStringLiteral("BMI"), 13},
        {QStringLiteral("Head circumference"), 8},
        {QStringLiteral("Waist"), 9},
        {QStringLiteral("Weight-for-age percentile"), 11},
        {QStringLiteral("Height-for-age percentile"), 10},
        {QStringLiteral("BMI-for-age percentile"), 14},
        {QStringLiteral("Head circ.-for-age percentile"), 12},
        {QStringLiteral("Waist-for-age percentile"), 15},
    };
}

QList<CFilterComboItem> CFilterDlgState::AgeUnitItems()
{
    return {{QStringLiteral("Day(s)"), 1}, {QStringLiteral("Month(s)"), 2}, {QStringLiteral("Year(s)"), 3}};
}

QList<CFilterComboItem> CFilterDlgState::LengthUnitItems()
{
    return {{QStringLiteral("Inch"), 1}, {QStringLiteral("Centimeter"), 0}};
}

QList<CFilterComboItem> CFilterDlgState::WeightUnitItems()
{
    return {{QStringLiteral("Pound"), 1}, {QStringLiteral("Kilogram"), 0}};
}

void CFilterDlgState::Load(const QString &filterString)
{
    // The default text starts with 'N', 30 above '0': off (0), pounds (2), inches (4) and years (3
    // x 8 = 24).
    CFilterDef def(filterString.isEmpty() ? QLatin1String(CFilterDef::kDefaultFilterString) : filterString);
    m_bOn = def.m_bEnabled != 0;
    // Age unit 0 keeps values in days, as "Day(s)" does.
    m_nAgeUnit = Offers(AgeUnitItems(), def.m_nAgeUnit) ? def.m_nAgeUnit : 1;
    m_nLengthUnit = def.m_nLengthUnit;
    m_nWeightUnit = def.m_nWeightUnit;

    // The rows are decoded whether the filter is on or not.
    CFilterDef rows(def.GetFilterString());
    // ParseConditions takes no rows while a filter is off, so a second copy is switched on for
    // decoding; m_bOn already holds the real state.
    rows.SetEnabled(true);
    // Rows the text lacks keep field 0 and operator 8; in a row with a choice, field 0 is not
    // offered and becomes age.
    FilterCondition decoded[kRows];
    rows.ParseConditions(decoded, kRows);
    const QList<CFilterComboItem> fields = FieldItems();
    for (int row = 0; row < kRows; ++row) {
        Row &r = m_rows[row];
        const FilterCondition &c = decoded[row];
        if (HasFieldChoice(row))
            r.field = Offers(fields, c.field) ? c.field : fields.first().data;
        else
            r.field = FixedField(row);
        r.op = Offers(OperatorItems(row), c.op) ? c.op : int(CFilterDef::kNoCondition);
        r.value = HasValue(row) ? c.value.left(MaxValueLength(row)) : QString();
    }
}

QString CFilterDlgState::Encode() const
{
    QList<FilterCondition> rows;
    // Each row is written, even without a condition, because Load assigns decoded rows by
    // position.
    for (int row = 0; row < kRows; ++row) {
        const Row &r = m_rows[row];
        rows.append({HasFieldChoice(row) ? r.field : FixedField(row), r.op,
                     HasValue(row) ? r.value.left(MaxValueLength(row)) : QString()});
    }
    return CFilterDef::EncodeFilterString(m_bOn, m_nAgeUnit, m_nLengthUnit, m_nWeightUnit, rows);
}

QString CFilterDlgState::SwitchCaption() const
{
    return m_bOn ? QStringLiteral("Switch Filter off") : QStringLiteral("Switch Filter on");
}

unsigned CFilterDlgState::TestedPercentiles(const QList<FilterCondition> &conditions)
{
    // PassesComputed's rule: the first condition of a field decides whether it compares.
    unsigned tested = 0;
    // Pairs a condition's field with the scorer's bit for it. kBmi has no entry: ApplyFilter reads
    // p.bmi from the first scoring whatever the mask is.
    const struct
    {
        int field;
        unsigned wanted;
    } kComputed[] = {{CFilterDef::kHeightForAge, CEntryScorer::kHeightForAge},
                     {CFilterDef::kWeightForAge, CEntryScorer::kWeightForAge},
                     {CFilterDef::kHeadCirForAge, CEntryScorer::kHeadForAge},
                     {CFilterDef::kBmiForAge, CEntryScorer::kBmiForAge},
                     {CFilterDef::kWaistPercentile, CEntryScorer::kWaist}};
    for (const auto &computed : kComputed) {
        for (const FilterCondition &c : conditions) {
            if (c.field != computed.field)
                continue;
            if (c.op >= CFilterDef::kEqual && c.op <= CFilterDef::kNotEqual)
                tested |= computed.wanted;
            // Later conditions on the same field are not looked at: with operator 8 in one row and
            // 2 in a later one the bit stays clear, just as PassesComputed returns true at the
            // first.
            break;
        }
    }
    return tested;
}

bool CFilterDlgState::PassesComputed(const QList<FilterCondition> &conditions, int field, double value)
{
    for (const FilterCondition &c : conditions) {
        if (c.field != field)
            continue;
        if (c.op < CFilterDef::kEqual || c.op > CFilterDef::kNotEqual)
            return true;
        // Holds for kNotEqual too: a missing percentile of -1 does not pass "not equal to 50".
        if (value < 0)
            return false; // nothing computed: no comparison holds
        const double t = CFilterDef::ReadNumber(c.value);
        switch (c.op) {
        case CFilterDef::kEqual: return value == t;
        case CFilterDef::kLessEqual: return value <= t;
        case CFilterDef::kGreaterEqual: return value >= t;
        default: return value != t;
        }
    }
    return true;
}

bool CFilterDlgState::ApplyFilter(CHybridDatabase &db, CGeneralCalculateObj &calculator, CFilterDef &filter,
                                  CFilterResultArray &results, CMessageSink &sink,
                                  const std::function<void(int, int)> &progress)
{
    // Cleared first so that the early returns below leave no rows from an earlier run.
    results.clear();
    // A switched-off filter lists nothing: the record tree stays the view.
    if (!filter.m_bEnabled)
        return true;
    if (!db.IsOpen()) {
        filter.SetEnabled(false);
        sink.MessageBox(QStringLiteral("Please connect to a database!"));
        return false;
    }
    const QList<FilterCondition> conditions = filter.Conditions();
    // Waist needs the race column as well, and the results have no waist field, so it is scored
    // only when a condition compares it.
    bool usesWaist = false;
    for (const FilterCondition &c : conditions)
        usesWaist = usesWaist || (c.field == CFilterDef::kWaistPercentile && CFilterDef::IsConditionOf(c.field, c.op));
    // The percentiles a condition compares are computed for every row; the ones only shown,
    // for the rows that pass.
    const unsigned tested = TestedPercentiles(conditions) & (CEntryScorer::kForAge | (usesWaist ? CEntryScorer::kWaist : 0u));
    const unsigned shownOnly = CEntryScorer::kForAge & ~tested;
    const CFilterQuery query = filter.BuildFilterQuery(conditions, db.m_bUseDao == 0);

    // The percentiles are those of the growth standard in force.
    CFacadeScoreCalculator scoreCalculator(calculator);
    CEntryScorer scorer(scoreCalculator);
    const int standard = int(calculator.GetChartType());
    const bool ok = CatchDatabaseErrors(sink, [&] {
        // One pass over the statement; the rows are counted for the progress as they come.
        struct Fetched
        {
            long personId, entryId, gender;
            QString race;
            double days, weight, height, headCir, waist;
            QString firstName, lastName;
        };
        std::vector<Fetched> fetched;
        CHybridRecordset rs(&db);
        rs.Open(query.sql, query.values);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Positional on both sides: the column numbers follow BuildFilterQuery and the order
            // follows the members of Fetched. Weight comes before height in both, and swapping
            // them would still compile.
            fetched.push_back({rs.GetLong(0), rs.GetLong(1), rs.GetLong(2), usesWaist ? rs.GetString(3) : QString(),
                               rs.GetDouble(4), rs.GetDouble(5), rs.GetDouble(6), rs.GetDouble(7), rs.GetDouble(8),
                               rs.GetString(9), rs.GetString(10)});
        }
        // The total is known only once the recordset is read to its end, which is why scoring
        // waits for a second loop.
        const int count = int(fetched.size());
        for (int index = 0; index < count; ++index) {
            Fetched &f = fetched[std::size_t(index)];
            _TAGEntryMeasures measures;
            measures.months = f.days / 30.4375;
            measures.gender = int(f.gender);
            measures.raceCode = usesWaist ? RaceCode(f.race) : 0; // only the waist reads it
            measures.weight = f.weight;
            measures.height = f.height;
            measures.headCircumference = f.headCir;
            measures.waist = f.waist;
            _TAGEntryPercentiles p = scorer.PercentilesOf(measures, standard, tested);
            // Percentiles left out of the mask do not affect the outcome, as PassesComputed
            // returns true before looking at the value when no condition compares it.
            const bool passes = PassesComputed(conditions, CFilterDef::kHeightForAge, p.heightForAge)
                                && PassesComputed(conditions, CFilterDef::kWeightForAge, p.weightForAge)
                                && PassesComputed(conditions, CFilterDef::kHeadCirForAge, p.headForAge)
                                && PassesComputed(conditions, CFilterDef::kBmi, p.bmi)
                                && PassesComputed(conditions, CFilterDef::kBmiForAge, p.bmiForAge)
                                && PassesComputed(conditions, CFilterDef::kWaistPercentile, p.waist);
            if (passes) {
                if (shownOnly) {
                    const _TAGEntryPercentiles more = scorer.PercentilesOf(measures, standard, shownOnly);
                    // Only the bits of this second call are copied, so the percentiles already
                    // tested stay as they were compared.
                    if (shownOnly & CEntryScorer::kHeightForAge)
                        p.heightForAge = more.heightForAge;
                    if (shownOnly & CEntryScorer::kWeightForAge)
                        p.weightForAge = more.weightForAge;
                    if (shownOnly & CEntryScorer::kHeadForAge)
                        p.headForAge = more.headForAge;
                    if (shownOnly & CEntryScorer::kBmiForAge)
                        p.bmiForAge = more.bmiForAge;
                }
                auto row = std::make_unique<_TAGFILTERLISTDATA>();
                row->personId = f.personId;
                row->entryId = f.entryId;
                row->firstName = std::move(f.firstName);
                row->lastName = std::move(f.lastName);
                // Converted to display units only now; the scoring above used the fetched values,
                // with the age turned from days into months.
                row->age = DisplayAge(f.days, filter.m_nAgeUnit);
                row->height = DisplayLength(f.height, filter.m_nLengthUnit);
                row->weight = DisplayWeight(f.weight, filter.m_nWeightUnit);
                row->headCir = DisplayLength(f.headCir, filter.m_nLengthUnit);
                row->heightForAge = p.heightForAge;
                row->weightForAge = p.weightForAge;
                row->headCirForAge = p.headForAge;
                row->bmi = p.bmi;
                row->bmiForAge = p.bmiForAge;
                results.push_back(std::move(row));
            }
            // Reported for entries that failed the test too, so the count reaches the total.
            if (progress)
                progress(index + 1, count);
        }
    });
    if (!ok) {
        // An error part way may leave some rows behind; dropping them keeps a partial list from
        // passing as the result.
        results.clear();
        filter.SetEnabled(false);
    }
    return ok;
}
