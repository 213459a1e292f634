/*
 * Reads the Canada percentile tables into plain rows and copies those rows into the weight, length
 * or BMI lists, whose records use different slots. The curve description built here must name the
 * same slots that loading filled, or a curve would be drawn from the wrong value.
 */
#include "CanadaParts.h"

#include "GrowthChartObj.h"
#include "PercentileGraphFile.h"
#include "ReferenceFile.h"

namespace {

// Shared by the three public overloads, which supply the record type and the slot mapping. Slot 0
// takes x; percentile k goes to targetSlots[k].
template <typename Record, typename List>
int Append(const QString& folder, const QString& name, List& list, const std::array<int, 7>& targetSlots)
{
    std::vector<CCanadaRow> rows;
    // An unreadable file leaves the list as it was and gives 0, the same result as a file without
    // usable rows.
    if (!ReadCanadaTable(CQWPercentileGraphFile::PathOf(folder, name), rows))
        return 0;
    for (const CCanadaRow& row : rows) {
        Record record{};
        record.data[0] = row[0];
        for (std::size_t k = 0; k < targetSlots.size(); ++k)
            record.data[targetSlots[k]] = row[k + 1];
        list.Add(&record);
    }
    return int(rows.size());
}

constexpr std::array<int, 7> kSevenSlots{1, 2, 3, 4, 5, 6, 7};
// P97 goes to slot 7 and P99.9 to slot 9; slots 6 and 8 are left unwritten by the copy.
constexpr std::array<int, 7> kBmiSlots{1, 2, 3, 4, 5, 7, 9};

} // namespace

// Rows are added behind what the vector already holds, so a caller reusing it must clear it first.
bool ReadCanadaTable(const QString& path, std::vector<CCanadaRow>& rows)
{
    qwc::CReferenceLineReader reader(path);
    if (!reader.IsOpen())
        return false;
    QStringView view;
    while (reader.NextLine(view)) {
        QString line = view.toString();
        // Every field passes through one working value, so a short line repeats its last one.
        double value = 0;
        CCanadaRow row{};
        for (double& field : row) {
            // A line "60,14.2" therefore gives 60 followed by seven times 14.2.
            CGrowthChartObj::GetValueFromStr(line, value);
            field = value;
        }
        rows.push_back(row);
    }
    return true;
}

int AppendCanadaTable(const QString& folder, const QString& name, CWeightDataList& list)
{
    return Append<_TAGqwwapdata>(folder, name, list, kSevenSlots);
}

int AppendCanadaTable(const QString& folder, const QString& name, CLengthDataList& list)
{
    return Append<_TAGQWLAPDATA>(folder, name, list, kSevenSlots);
}

int AppendCanadaTable(const QString& folder, const QString& name, CBMIDataList& list)
{
    return Append<_TAGqwbmidata>(folder, name, list, kBmiSlots);
}

QString CanadaFile(const char* pattern, bool boys)
{
    return QString::fromLatin1(pattern).arg(boys ? QStringLiteral("boys") : QStringLiteral("girls"));
}

// The seven labels are fixed, so targetSlots needs seven entries in the same order.
CQWCurveSetDesc CanadaCurves(const QString& file, int list, int axis, double labelAt, double cutoff,
                             std::vector<int> targetSlots)
{
    CQWCurveSetDesc c;
    c.file = file;
    c.list = list;
    c.axis = axis;
    c.percentiles = std::move(targetSlots);
    c.labels = QStringList{"0.1", "3", "15", "50", "85", "97", "99.9"};
    c.labelAt = labelAt;
    c.cutoff = cutoff;
    return c;
}

QString CanadaParentLine(bool mother, float cm)
{
    const QString caption = mother ? QStringLiteral("Mother's HEIGHT:") : QStringLiteral("Father's HEIGHT:");
    // The test is for exactly -1; a stature of 165.5 prints as "165.50".
    return cm == -1 ? caption : caption + QLatin1Char(' ') + QString::number(cm, 'f', 2);
}
