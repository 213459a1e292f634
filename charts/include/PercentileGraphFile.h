// The CDC percentile graph files of the data folder ("Bmiage_Graph.txt" and its seven
// siblings): one comma-separated row per line, "sex,x,P3,P5,P10,P25,P50,P75,[P85,]P90,P95,P97"
// ("Hcageinf_Graph.txt" has one more field in front). A chart keeps the rows of one sex and a
// fixed choice of the percentile columns; the charts and the program's tiles read them here.
#pragma once

#include "qwcharts_export.h"

#include "ReferenceLists.h"

#include <QString>

#include <array>
#include <vector>

class QWCHARTS_EXPORT CQWPercentileGraphFile
{
public:
    // How one file's fields reach a record: slotOf[i] is the record slot (1..9) that percentile
    // field i goes to, 0 when the field is taken and dropped.
    struct Layout
    {
        bool leadingField = false;
        int fieldCount = 9;
        std::array<int, 10> slotOf{};
    };
    using Row = std::array<double, 10>; // slot 0 = x

    // The layout of a graph file by its name (the eight names of the data folder); other names
    // get the 9-field layout that keeps 3, 10, 25, 50, 75, 90, 97.
    static Layout LayoutOf(const QString& fileName);

    // The rows of the file whose sex field, truncated, equals 1 for sex 1 and 2 for any other
    // sex, in file order. An unreadable file gives no rows (false).
    static bool ReadRows(const QString& path, const Layout& layout, long sex, std::vector<Row>& rows);

    // The file "folder/name" appended to a chart's list (the list is not emptied first).
    static int Load(const QString& folder, const QString& fileName, long sex, CWeightDataList& list);
    static int Load(const QString& folder, const QString& fileName, long sex, CLengthDataList& list);
    static int Load(const QString& folder, const QString& fileName, long sex, CBMIDataList& list);

    static QString PathOf(const QString& folder, const QString& fileName);
};
