// The percentile graph files: the field layout of each file, the sex filter, short lines, and
// the generated files of the data folder.
#include "PercentileGraphFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own fixture object and so its own temporary folder, which is deleted with the
// object; a file written by one test cannot be seen by another.
class GraphFile : public ::testing::Test
{
protected:
    // Returns the folder, not the file's path, because Load takes folder and file name apart. A
    // second call in the same test gives the same folder, so one of the two results can be
    // ignored.
    QString Write(const QString& name, const QByteArray& text)
    {
        // The file closes when f goes out of scope, so the text is on disk before the caller loads
        // it. It is opened without the text flag, which keeps "\r\n" as written on every platform.
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return dir.path();
    }
    QTemporaryDir dir;
};

TEST_F(GraphFile, SevenCurveFileDropsTheFifthAndNinetyFifth)
{
    // A line holds the sex, the x value and nine curve values. Most values repeat their percentile
    // number, so a value in the wrong slot is easy to recognise.
    const QString folder = Write(QStringLiteral("Wtage_Graph.txt"),
                                 "1,24,3,5,10,25,50,75,90,95,97\r\n"
                                 "2,24,13,15,110,125,150,175,190,195,197\r\n"
                                 "\r\n"
                                 "1,24.5,4,6,11,26,51,76,91,96,98\r\n");
    CWeightDataList boys;
    // The count is that of the rows added for the sex: of the four lines one is a girl's and one
    // is blank, which leaves 2.
    EXPECT_EQ(CQWPercentileGraphFile::Load(folder, QStringLiteral("Wtage_Graph.txt"), 1, boys), 2);
    ASSERT_EQ(boys.GetSize(), 2);
    // Slot 0 is the x value, slots 1 to 7 the curves; 5 and 95 stand in the line but reach no
    // slot.
    const double expected[8] = {24, 3, 10, 25, 50, 75, 90, 97};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(boys.GetAt(0)->data[i], expected[i]) << i;
    EXPECT_EQ(boys.GetAt(1)->data[0], 24.5);

    CLengthDataList girls;
    CQWPercentileGraphFile::Load(folder + QStringLiteral("/"), QStringLiteral("Wtage_Graph.txt"), 3, girls);
    ASSERT_EQ(girls.GetSize(), 1); // sex 3 loads the girls' rows; a doubled separator is fine
    EXPECT_EQ(girls.GetAt(0)->data[1], 13);
    EXPECT_EQ(girls.GetAt(0)->data[7], 197);
}

TEST_F(GraphFile, BmiAndStatureFilesKeepTheEightyFifth)
{
    // The percentile numbers serve as values again, here with 85 as a tenth curve between 75 and
    // 90.
    Write(QStringLiteral("Bmiage_Graph.txt"), "1,24,3,5,10,25,50,75,85,90,95,97\n");
    const QString folder = Write(QStringLiteral("Wtstat_Graph.txt"), "1,77,3,5,10,25,50,75,85,90,95,97\n");
    CBMIDataList bmi;
    CQWPercentileGraphFile::Load(folder, QStringLiteral("Bmiage_Graph.txt"), 1, bmi);
    ASSERT_EQ(bmi.GetSize(), 1);
    // Only the 5th is dropped here; the 95th keeps slot 8 and the 97th moves to slot 9.
    const double bmiSlots[10] = {24, 3, 10, 25, 50, 75, 85, 90, 95, 97};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bmi.GetAt(0)->data[i], bmiSlots[i]) << i;

    CBMIDataList stature;
    CQWPercentileGraphFile::Load(folder, QStringLiteral("Wtstat_Graph.txt"), 1, stature);
    ASSERT_EQ(stature.GetSize(), 1);
    // The line does hold 95, yet its slot stays 0 while 97 still goes to slot 9: the layout
    // depends on the file name, not on the number of fields.
    const double statureSlots[10] = {77, 3, 10, 25, 50, 75, 85, 90, 0, 97}; // slot 8 unset
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(stature.GetAt(0)->data[i], statureSlots[i]) << i;
}

TEST_F(GraphFile, HeadCircumferenceSkipsItsLeadingField)
{
    // The two lines differ only in the leading 7, so equal slots prove that it is skipped and that
    // the sex is read from the second field.
    Write(QStringLiteral("Hcageinf_Graph.txt"), "7,1,0.5,33,34,35,36,37,38,39,40,41\n");
    const QString folder = Write(QStringLiteral("Plain_Graph.txt"), "1,0.5,33,34,35,36,37,38,39,40,41\n");
    CLengthDataList withLeading, without;
    CQWPercentileGraphFile::Load(folder, QStringLiteral("Hcageinf_Graph.txt"), 1, withLeading);
    CQWPercentileGraphFile::Load(folder, QStringLiteral("Plain_Graph.txt"), 1, without);
    ASSERT_EQ(withLeading.GetSize(), 1);
    ASSERT_EQ(without.GetSize(), 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(withLeading.GetAt(0)->data[i], without.GetAt(0)->data[i]) << i;
}

TEST_F(GraphFile, SexIsTruncatedShortLinesSkippedShortRowsRepeatTheirLastValue)
{
    // One line for each case: a fraction that truncates to 1, a plain 2, a row with two curve
    // values, a line with two fields, and a sex that is no number.
    const QString folder = Write(QStringLiteral("Statage_Graph.txt"),
                                 "1.9,30,1,2,3,4,5,6,7,8,9\n"
                                 "2.0,31,1,2,3,4,5,6,7,8,9\n"
                                 "1,32,80,81\n"
                                 "1,3\n"
                                 "x,33,1\n");
    CLengthDataList boys;
    CQWPercentileGraphFile::Load(folder, QStringLiteral("Statage_Graph.txt"), 1, boys);
    ASSERT_EQ(boys.GetSize(), 2); // 1.9 is a boy; "1,3" is too short; "x" reads 0
    EXPECT_EQ(boys.GetAt(0)->data[0], 30);
    EXPECT_EQ(boys.GetAt(1)->data[1], 80);
    // The row gives only 80 and 81, so slot 1 takes 80 and slots 2 to 7 all take 81.
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(boys.GetAt(1)->data[i], 81) << i;
    CLengthDataList girls;
    CQWPercentileGraphFile::Load(folder, QStringLiteral("Statage_Graph.txt"), 2, girls);
    ASSERT_EQ(girls.GetSize(), 1);
    EXPECT_EQ(girls.GetAt(0)->data[0], 31);
}

TEST_F(GraphFile, MissingOrBlankFileLeavesTheListAsItWas)
{
    // None of these lines makes a row: they are empty, hold only two fields or hold only spaces.
    const QString folder = Write(QStringLiteral("Wtage_Graph.txt"), "\n\n1,2\n  \n");
    CWeightDataList list;
    _TAGqwwapdata row{};
    // A row already in the list shows whether a load that finds nothing clears it.
    list.Add(&row);
    EXPECT_EQ(CQWPercentileGraphFile::Load(folder, QStringLiteral("Wtage_Graph.txt"), 1, list), 0);
    // A missing file gives 0 just as a file without rows does, so the caller cannot tell the two
    // apart by the result.
    EXPECT_EQ(CQWPercentileGraphFile::Load(folder, QStringLiteral("Nothing_Graph.txt"), 1, list), 0);
    EXPECT_EQ(list.GetSize(), 1);
}

struct GeneratedCase
{
    const char* name;
    // Compared with the girls' rows as well, so both sexes must have the same count.
    int boysRows;
    double firstX;
    double lastX;
};

class GeneratedGraphFile : public ::testing::TestWithParam<GeneratedCase>
{
};

TEST_P(GeneratedGraphFile, LoadsBothSexesFromTheDataFolder)
{
    const auto& c = GetParam();
    const QString folder = QStringLiteral(NG_TEST_DATA_DIR "standard/");
    for (long sex : {1L, 2L}) {
        std::vector<CQWPercentileGraphFile::Row> rows;
        const QString name = QString::fromLatin1(c.name);
        // Calls the reading step directly, without a list. Its result tells whether the file could
        // be read, and the assertion stops the test before front() is used.
        ASSERT_TRUE(CQWPercentileGraphFile::ReadRows(CQWPercentileGraphFile::PathOf(folder, name),
                                                     CQWPercentileGraphFile::LayoutOf(name), sex, rows))
            << c.name;
        // Must stay an assertion: front() and back() below need at least one row.
        ASSERT_EQ(int(rows.size()), c.boysRows) << c.name;
        EXPECT_EQ(rows.front()[0], c.firstX);
        EXPECT_EQ(rows.back()[0], c.lastX);
        // Compares neighbours in slots 1 to 7 only. Slot 0 is the x value, and slot 8 is 0 for the
        // stature file, so a longer loop would fail there.
        for (const auto& row : rows) // curve values ascend with the percentile
            for (int k = 2; k <= 7; ++k)
                ASSERT_LT(row[std::size_t(k - 1)], row[std::size_t(k)]) << c.name << " x " << row[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Files, GeneratedGraphFile,
                         ::testing::Values(GeneratedCase{"lengthage_graph.txt", 37, 0, 35.5},
                                           GeneratedCase{"Wtageinf_graph.txt", 38, 0, 36},
                                           GeneratedCase{"Wtleninf_Graph.txt", 60, 45, 103.5},
                                           GeneratedCase{"Hcageinf_Graph.txt", 38, 0, 36},
                                           GeneratedCase{"Bmiage_Graph.txt", 219, 24, 240.5},
                                           GeneratedCase{"Wtage_Graph.txt", 218, 24, 240},
                                           GeneratedCase{"Statage_Graph.txt", 218, 24, 240},
                                           GeneratedCase{"Wtstat_Graph.txt", 46, 77, 121.5}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the text is cut at the dot: "Wtage_Graph.txt" becomes
                             // "Wtage_Graph".
                             std::string s = info.param.name;
                             return s.substr(0, s.find('.'));
                         });

} // namespace
