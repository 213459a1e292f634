#include "PercentileGraphFile.h"

#include "GrowthChartObj.h"
#include "ReferenceFile.h"

#include <QDir>

namespace {

template <typename Record, int N, typename List>
int AppendRows(const QString& folder, const QString& fileName, long sex, List& list)
{
    std::vector<CQWPercentileGraphFile::Row> rows;
    if (!CQWPercentileGraphFile::ReadRows(CQWPercentileGraphFile::PathOf(folder, fileName),
                                          CQWPercentileGraphFile::LayoutOf(fileName), sex, rows))
        return 0;
    for (const auto& row : rows) {
        Record record{};
        for (int i = 0; i < N; ++i)
            record.data[i] = row[std::size_t(i)];
        list.Add(&record);
    }
    return int(rows.size());
}

} // namespace

CQWPercentileGraphFile::Layout CQWPercentileGraphFile::LayoutOf(const QString& fileName)
{
    Layout layout;
    // P3, P5, P10, P25, P50, P75, P90, P95, P97: the 5th and 95th are dropped
    layout.fieldCount = 9;
    layout.slotOf = {1, 0, 2, 3, 4, 5, 6, 0, 7, 0};
    if (fileName == u"Hcageinf_Graph.txt") {
        layout.leadingField = true;
    } else if (fileName == u"Bmiage_Graph.txt") {
        // P3, P5, P10, P25, P50, P75, P85, P90, P95, P97: only the 5th is dropped
        layout.fieldCount = 10;
        layout.slotOf = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    } else if (fileName == u"Wtstat_Graph.txt") {
        // the 95th is dropped as well and the 97th goes to slot 9; slot 8 stays unset
        layout.fieldCount = 10;
        layout.slotOf = {1, 0, 2, 3, 4, 5, 6, 7, 0, 9};
    }
    return layout;
}

QString CQWPercentileGraphFile::PathOf(const QString& folder, const QString& fileName)
{
    // the data folder may already end in a separator
    return QDir::cleanPath(folder + QLatin1Char('/') + fileName);
}

bool CQWPercentileGraphFile::ReadRows(const QString& path, const Layout& layout, long sex, std::vector<Row>& rows)
{
    qwc::CReferenceLineReader reader(path);
    if (!reader.IsOpen())
        return false;
    const int code = sex == 1 ? 1 : 2;
    QStringView view;
    while (reader.NextLine(view)) {
        QString line = view.toString();
        // Every field passes through one working value: a line that ends early repeats the
        // last value read in the slotOf that follow.
        double value = 0;
        if (layout.leadingField)
            CGrowthChartObj::GetValueFromStr(line, value);
        CGrowthChartObj::GetValueFromStr(line, value);
        if (static_cast<int>(value) != code)
            continue;
        Row row{};
        CGrowthChartObj::GetValueFromStr(line, value);
        row[0] = value;
        for (int i = 0; i < layout.fieldCount; ++i) {
            CGrowthChartObj::GetValueFromStr(line, value);
            if (layout.slotOf[std::size_t(i)] > 0)
                row[std::size_t(layout.slotOf[std::size_t(i)])] = value;
        }
        rows.push_back(row);
    }
    return true;
}

int CQWPercentileGraphFile::Load(const QString& folder, const QString& fileName, long sex, CWeightDataList& list)
{
    return AppendRows<_TAGqwwapdata, 8>(folder, fileName, sex, list);
}

int CQWPercentileGraphFile::Load(const QString& folder, const QString& fileName, long sex, CLengthDataList& list)
{
    return AppendRows<_TAGQWLAPDATA, 8>(folder, fileName, sex, list);
}

int CQWPercentileGraphFile::Load(const QString& folder, const QString& fileName, long sex, CBMIDataList& list)
{
    return AppendRows<_TAGqwbmidata, 10>(folder, fileName, sex, list);
}
