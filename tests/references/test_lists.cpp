/*
 * Checks the record lists and the LMS table lists that the growth calculators read. The record
 * lists own copies of what is added and hand out pointers that stay valid while the list grows,
 * loses other records or is sorted. The LMS lists load comma-separated text leniently, so a
 * damaged file can still load; CheckLMSRows is the separate step that reports the damage. It
 * therefore has to run after LoadDataFromFile and before the rows are relied on. The last test
 * runs both steps over the generated tables.
 */
#include "ReferenceLists.h"
#include "ReferenceFixtures.h"

#include <gtest/gtest.h>

#include <QDir>

#include <vector>

namespace {

// Sets the age and the text and leaves the other fields at their defaults. The text serves as a
// label that shows where a record went after sorting.
_TAGQWCommentdata Measurement(double age, const char *comment)
{
    _TAGQWCommentdata m;
    m.dAge = age;
    m.strComments = QString::fromUtf8(comment);
    return m;
}

TEST(RecordList, AddCopiesAndReturnsTheIndex)
{
    CWeightDataList list;
    _TAGqwwapdata row{{1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(list.Add(&row), 0);
    row.data[0] = 10;
    EXPECT_EQ(list.Add(&row), 1);
    EXPECT_EQ(list.Add(&row), 2);
    row.data[0] = 99; // the caller's record is not shared with the list
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.GetAt(0)->data[0], 1);
    EXPECT_EQ(list.GetAt(1)->data[0], 10);
    EXPECT_EQ(list.GetAt(0)->data[7], 8);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.GetSize(), 3);
}

TEST(RecordList, RecordPointersStayValidWhileTheListGrows)
{
    CBMIDataList list;
    _TAGqwbmidata row{};
    list.Add(&row);
    // Callers may keep such a pointer while records are added. With the records themselves in one
    // growing array, the 999 additions below would move them and leave it dangling.
    _TAGqwbmidata *first = list.GetAt(0);
    for (int i = 1; i < 1000; ++i) {
        row.data[0] = i;
        list.Add(&row);
    }
    EXPECT_EQ(list.GetAt(0), first);
    list.RemoveAt(500);
    EXPECT_EQ(list.GetAt(0), first);
    // The records behind the removed one move down by one index, so index 500 now gives the record
    // that was added with 501.
    EXPECT_EQ(list.GetAt(500)->data[0], 501);
}

TEST(RecordList, RemoveKeepsTheListConsistent)
{
    CLengthDataList list;
    _TAGQWLAPDATA row{};
    list.Add(&row);
    // With one record, index 0 is the only valid one; 1 is just past the end.
    list.RemoveAt(1);  // out of range: nothing
    list.RemoveAt(-1); // nothing
    EXPECT_EQ(list.GetSize(), 1);
    list.RemoveAt(0);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.Add(&row), 0);
    list.Add(&row);
    list.Add(&row);
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
    // Indexes start again at 0 after the list is emptied, as they did after the single removal
    // above.
    EXPECT_EQ(list.Add(&row), 0);
}

TEST(CommentList, CopiesTheTextsAndCopiesOfTheListAreDeep)
{
    CCOMMENTDataList list;
    _TAGQWCommentdata m = Measurement(12, "first visit");
    m.strAgeText = "1 y";
    list.Add(&m);
    m.strComments = "changed";
    EXPECT_EQ(list.GetAt(0)->strComments, "first visit");
    EXPECT_EQ(list.GetAt(0)->strAgeText, "1 y");

    // GetAt gives a pointer into the list, so if the copy shared its records, the edit below would
    // show up in the original.
    CCOMMENTDataList copy = list;
    copy.GetAt(0)->strComments = "in the copy";
    EXPECT_EQ(list.GetAt(0)->strComments, "first visit");

    // A new record marks its measurements as not set with -1, as 0 could pass for a value; the
    // date uses 0 instead.
    const _TAGQWCommentdata unset;
    EXPECT_EQ(unset.dAge, -1);
    EXPECT_EQ(unset.dWeight, -1);
    EXPECT_EQ(unset.dPercentile, -1);
    EXPECT_EQ(unset.dTestDate, 0);
}

std::vector<QString> Order(const CCOMMENTDataList &list)
{
    std::vector<QString> out;
    for (int i = 0; i < list.GetSize(); ++i)
        out.push_back(list.GetAt(i)->strComments);
    return out;
}

TEST(CommentList, SortByAgePutsTheLaterOfEqualAgesFirst)
{
    CCOMMENTDataList list;
    for (const auto &m : {Measurement(12, "12a"), Measurement(3, "3"), Measurement(12, "12b"),
                          Measurement(6, "6")})
        list.Add(&m);
    // Points to the record "3", which moves from index 1 to index 0 when the list is sorted.
    _TAGQWCommentdata *record = list.GetAt(1);

    list.SortByAge(1);
    EXPECT_EQ(Order(list), (std::vector<QString>{"3", "6", "12b", "12a"}));
    EXPECT_EQ(list.GetAt(0), record); // relinked, not copied

    CCOMMENTDataList descending;
    for (const auto &m : {Measurement(12, "12a"), Measurement(3, "3"), Measurement(12, "12b"),
                          Measurement(6, "6")})
        descending.Add(&m);
    // An argument of 0 sorts downwards. Equal ages still come out with the later one first, so the
    // result is not the ascending order reversed, which would start with "12a".
    descending.SortByAge(0);
    EXPECT_EQ(Order(descending), (std::vector<QString>{"12b", "12a", "6", "3"}));

    CCOMMENTDataList empty;
    empty.SortByAge(1);
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST(LMSLists, CdcLineReadsInItsColumnOrderAndShortLinesAreSkipped)
{
    reftest::DataFolder folder;
    // The columns are x, sex, M, L, S. The text also covers Windows line ends, a blank line that
    // must not become a row, and a sixth field that is ignored.
    ASSERT_TRUE(folder.Write("t.txt", "24,1,12.7,-0.216,0.081\r\n\r\n25.5,2,13.1,-0.2,0.08,extra\r\n"));
    CAGLMSDataList list;
    ASSERT_TRUE(list.LoadDataFromFile(folder.File("t.txt")));
    ASSERT_EQ(list.GetSize(), 2);
    const _TAGAGLMSdata *row = list.GetAt(0);
    EXPECT_DOUBLE_EQ(row->L, -0.216);
    EXPECT_DOUBLE_EQ(row->M, 12.7);
    EXPECT_DOUBLE_EQ(row->S, 0.081);
    EXPECT_DOUBLE_EQ(row->x, 24);
    EXPECT_EQ(row->sex, 1);
    EXPECT_EQ(list.GetAt(1)->sex, 2);

    EXPECT_EQ(list.FindLMSData(24.5, 2), nullptr); // exact keys only
    EXPECT_EQ(list.FindLMSData(24, 2), nullptr);   // and the sex must match
    EXPECT_EQ(list.FindLMSData(24, 1), list.GetAt(0));
    EXPECT_EQ(list.FindLMSData(25.5, 2), list.GetAt(1));
}

TEST(LMSLists, FirstMatchWinsAndReloadingEmptiesTheList)
{
    reftest::DataFolder folder;
    // WHO lines have no sex column and run x, L, M, S. The key 0 appears twice, and the lookup
    // must give the first row, with L = 0.3487 and not 1.
    ASSERT_TRUE(folder.Write("who.txt", "0,0.3487,3.3464,0.14602\n0,1,9,0.1\n1,0.2297,4.4709,0.13395\n"));
    CWHOLMSDataList list;
    ASSERT_TRUE(list.LoadDataFromFile(folder.File("who.txt")));
    // The second load replaces the rows of the first; if it appended, the size would be 6.
    ASSERT_TRUE(list.LoadDataFromFile(folder.File("who.txt")));
    ASSERT_EQ(list.GetSize(), 3);
    const _TAGWHOLMSdata *row = list.FindLMSData(0);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->L, 0.3487);
    EXPECT_DOUBLE_EQ(row->M, 3.3464);
    EXPECT_DOUBLE_EQ(row->S, 0.14602);
    EXPECT_EQ(list.FindLMSData(0.5), nullptr);

    // A failed load empties the list as well, so rows of the earlier file cannot be taken for the
    // new one.
    EXPECT_FALSE(list.LoadDataFromFile(folder.File("absent.txt")));
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(LMSLists, JunkFieldsAndShortLinesReadAsZero)
{
    reftest::DataFolder folder;
    ASSERT_TRUE(folder.Write("t.txt", "Sex,Agemos,M,L,S\n30,1,14.5\n"));
    CAGLMSDataList list;
    ASSERT_TRUE(list.LoadDataFromFile(folder.File("t.txt")));
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0)->x, 0); // a header line reads as zeros
    EXPECT_EQ(list.GetAt(0)->sex, 0);
    EXPECT_DOUBLE_EQ(list.GetAt(1)->M, 14.5);
    EXPECT_EQ(list.GetAt(1)->L, 0); // missing fields read 0
    EXPECT_EQ(list.GetAt(1)->S, 0);
}

// The check the calculators make: the lenient reading above stays, the check says why.
TEST(LMSLists, CheckNamesTheFirstDamage)
{
    reftest::DataFolder folder;
    CAGLMSDataList cdc;
    // The header line loads as a row of zeros, and the check must name it as row 1.
    ASSERT_TRUE(folder.Write("t.txt", "Sex,Agemos,M,L,S\n30,1,14.5\n"));
    ASSERT_TRUE(cdc.LoadDataFromFile(folder.File("t.txt")));
    EXPECT_TRUE(cdc.CheckLMSRows().contains(QStringLiteral("row 1")));
    // Sexes may follow each other; keys must increase within each.
    ASSERT_TRUE(folder.Write("t.txt", "0,1,3,1,0.1\n1,1,4,1,0.1\n0,2,3,1,0.1\n1,2,4,-0.5,0.1\n"));
    ASSERT_TRUE(cdc.LoadDataFromFile(folder.File("t.txt")));
    EXPECT_EQ(cdc.CheckLMSRows(), QString());
    // Key 1 is repeated within sex 1, which makes row 3 the first bad one.
    ASSERT_TRUE(folder.Write("t.txt", "0,1,3,1,0.1\n1,1,4,1,0.1\n1,1,5,1,0.1\n"));
    ASSERT_TRUE(cdc.LoadDataFromFile(folder.File("t.txt")));
    EXPECT_TRUE(cdc.CheckLMSRows().contains(QStringLiteral("row 3")));
    // An empty file loads without error, so only the check can report that there are no rows.
    ASSERT_TRUE(folder.Write("t.txt", ""));
    ASSERT_TRUE(cdc.LoadDataFromFile(folder.File("t.txt")));
    EXPECT_FALSE(cdc.CheckLMSRows().isEmpty());

    CWHOLMSDataList who;
    // The second row has S = 0, which the check rejects.
    ASSERT_TRUE(folder.Write("who.txt", "0,0.3487,3.3464,0.14602\n1,0.2297,4.4709,0\n"));
    ASSERT_TRUE(who.LoadDataFromFile(folder.File("who.txt")));
    EXPECT_TRUE(who.CheckLMSRows().contains(QStringLiteral("row 2")));
}

// Every LMS table the build generates passes the check.
TEST(LMSLists, GeneratedTablesPassTheCheck)
{
    const QString data = QStringLiteral(NG_TEST_DATA_DIR "standard/");
    if (!QFile::exists(data + "wtageinf.txt"))
        GTEST_SKIP() << "no generated tables";
    for (const char *stem : {"wtageinf", "wtage", "lenageinf", "statage", "bmiage", "hcageinf", "wtleninf", "wtstat"}) {
        CAGLMSDataList list;
        ASSERT_TRUE(list.LoadDataFromFile(data + stem + ".txt")) << stem;
        EXPECT_EQ(list.CheckLMSRows(), QString()) << stem;
    }
    int who = 0;
    for (const QString &name : QDir(data).entryList({QStringLiteral("*_percentiles.txt"), QStringLiteral("*_p_*.txt")})) {
        if (name.contains(QStringLiteral("_p_exp")) || name.endsWith(QStringLiteral("_exp.txt")))
            continue; // a WHO percentile curve file ("Wfa_boys_p_exp06.txt", "hfa_boys_p_5_19_exp.txt"), not an LMS table
        CWHOLMSDataList list;
        ASSERT_TRUE(list.LoadDataFromFile(data + name)) << name.toStdString();
        EXPECT_EQ(list.CheckLMSRows(), QString()) << name.toStdString();
        ++who;
    }
    // Without this count the loop would also pass if the name patterns matched no file.
    EXPECT_EQ(who, 28);
}

} // namespace
