// Person and entry items in memory: the shared interface, age order, value texts, comments.
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Walks the m_next chain that starts at the person. The person itself is left out, the pointers
// are borrowed, and a person without entries gives an empty vector.
std::vector<CItemData *> ListOf(const CItemData &person)
{
    std::vector<CItemData *> list;
    for (CItemData *item = person.m_next; item; item = item->m_next)
        list.push_back(item);
    return list;
}

TEST(Items, EveryItemAnswersTheSharedInterface)
{
    CPersonItemData person;
    // Both items are used through CItemData references below, so the calls go through the shared
    // interface and not through the concrete classes.
    CEntryItemData entry;
    CItemData &p = person;
    CItemData &e = entry;
    EXPECT_TRUE(p.IsPerson());
    EXPECT_TRUE(e.IsEntry());
    EXPECT_EQ(p.m_kind, 1);
    EXPECT_EQ(e.m_kind, 2);

    // A person has no measures, an entry no names.
    p.SetWeight(12);
    EXPECT_EQ(p.GetWeight(), -1);
    EXPECT_EQ(p.GetAge(), -1);
    EXPECT_EQ(p.GetWeightText(0), QString());
    EXPECT_EQ(p.GetChartCommentCount(), 0);
    // The lookup further down asks for this same chart id 1, so its null result shows that the
    // person dropped the record.
    const _TAGChartComment comment{1, QStringLiteral("x")};
    p.AddChartComment(&comment);
    EXPECT_EQ(p.GetChartCommentCount(), 0);
    EXPECT_EQ(p.FindChartComment(1), nullptr);
    e.SetFirstName(QStringLiteral("Ann"));
    // QString() compares equal to an empty string, so this accepts a null or an empty name.
    EXPECT_EQ(e.GetFirstName(), QString());
    p.SetFirstName(QStringLiteral("Ann"));
    p.SetLastName(QString::fromUtf8("Ødegård"));
    EXPECT_EQ(p.GetFirstName(), QStringLiteral("Ann"));
    EXPECT_EQ(p.GetLastName(), QString::fromUtf8("Ødegård"));

    // Initial values.
    EXPECT_EQ(person.m_gender, 1);
    EXPECT_EQ(person.m_id, -1);
    // A new person starts as not loaded; CRecordItemLoader::LoadEntries sets this to 0.
    EXPECT_EQ(person.m_entriesNotLoaded, 1);
    EXPECT_EQ(person.m_scoresStale, 0);
    EXPECT_EQ(person.m_fatherHeight, -1);
    EXPECT_EQ(entry.m_entryId, -1);
    EXPECT_EQ(entry.GetAge(), -1);
    EXPECT_EQ(entry.GetHeight(), -1);
    // Blood pressure uses 0 for a value not entered, while age and height use -1.
    EXPECT_EQ(entry.m_systolic, 0);
    // 3 means not available for smoker and hypertension, and the risk calculation counts it as no.
    EXPECT_EQ(entry.m_smoker, 3);
    EXPECT_EQ(entry.m_hypertension, 3);
    EXPECT_EQ(entry.m_results.flags, 0u);
}

TEST(Items, EntriesAreListedInAscendingAgeNewestFirstAmongEquals)
{
    CPersonItemData person;
    CEntryItemData a, b, c, d;
    a.m_age = 400;
    b.m_age = 100;
    c.m_age = 400;
    d.m_age = 900;
    AddEntrySortedByAge(&person, &a);
    AddEntrySortedByAge(&person, &b);
    AddEntrySortedByAge(&person, &c);
    AddEntrySortedByAge(&person, &d);
    // Trace: a (400) is alone, b (100) goes before it, c (400) goes before its equal a, and d
    // (900) goes last. The vectors compare pointers, so swapping a and c would fail although their
    // ages are the same.
    EXPECT_EQ(ListOf(person), (std::vector<CItemData *>{&b, &c, &a, &d}));
    // A null entry or a null person must leave the list as it is, so the count stays at four.
    AddEntrySortedByAge(&person, nullptr);
    AddEntrySortedByAge(nullptr, &a);
    EXPECT_EQ(ListOf(person).size(), 4u);
}

// One number with the texts expected for it. Height, waist and head circumference share the length
// text because all three convert alike.
struct TextRow
{
    const char *name;
    double value;
    // 0 asks for metric text, 1 for imperial.
    int unit;
    const char *weight;
    const char *length;
};

class ValueTexts : public ::testing::TestWithParam<TextRow>
{
};

// The same number goes into all four measures, so one row checks four getters and shows that
// weight and length use different factors.
TEST_P(ValueTexts, FollowTheUnitFlag)
{
    const TextRow &row = GetParam();
    CEntryItemData entry;
    entry.m_weight = row.value;
    entry.m_height = row.value;
    entry.m_waist = row.value;
    entry.m_headCircumference = row.value;
    EXPECT_EQ(entry.GetWeightText(row.unit), QString::fromLatin1(row.weight));
    EXPECT_EQ(entry.GetHeightText(row.unit), QString::fromLatin1(row.length));
    EXPECT_EQ(entry.GetWaistText(row.unit), QString::fromLatin1(row.length));
    EXPECT_EQ(entry.GetHeadCircumferenceText(row.unit), QString::fromLatin1(row.length));
}

// A value of -1 gives an empty text in both units, while 0 is a real value and prints as 0.00.
// Imperial lengths divide by 2.54, so 127 gives 50.00. The weight 279.99 needs a factor as fine as
// 2.20462, because 2.2046 would give 279.98. The name function supplies the test suffix, so row
// names must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Entry, ValueTexts,
                         ::testing::Values(TextRow{"missing", -1, 0, "", ""}, TextRow{"missingImperial", -1, 1, "", ""},
                                           TextRow{"zero", 0, 0, "0.00", "0.00"},
                                           TextRow{"tenMetric", 10, 0, "10.00", "10.00"},
                                           TextRow{"tenImperial", 10, 1, "22.05", "3.94"},
                                           TextRow{"roundsHalfAway", 12.345, 0, "12.35", "12.35"},
                                           TextRow{"inchesOf127", 127, 1, "279.99", "50.00"}),
                         [](const ::testing::TestParamInfo<TextRow> &info) { return std::string(info.param.name); });

TEST(Items, ChartCommentsHoldSevenAndFindByChartId)
{
    CEntryItemData entry;
    // Chart ids run 1 to 5 and then repeat: i = 1 and i = 6 both get id 2. Nine records are
    // offered, so those of i = 7 and i = 8 find the list full and are dropped.
    for (int i = 0; i < 9; ++i) {
        const _TAGChartComment comment{i % 5 + 1, QStringLiteral("comment %1 'quoted'").arg(i)};
        entry.AddChartComment(&comment);
    }
    entry.AddChartComment(nullptr);
    EXPECT_EQ(entry.GetChartCommentCount(), CEntryItemData::MaxChartComments);
    // The fatal check stops the test before the next line would dereference a null pointer.
    ASSERT_NE(entry.GetChartCommentAt(6), nullptr);
    EXPECT_EQ(entry.GetChartCommentAt(6)->comment, QStringLiteral("comment 6 'quoted'"));
    // Seven records fill the indexes 0 to 6; an index on either side of that range gives null.
    EXPECT_EQ(entry.GetChartCommentAt(7), nullptr);
    EXPECT_EQ(entry.GetChartCommentAt(-1), nullptr);
    // The first record with that chart id.
    ASSERT_NE(entry.FindChartComment(2), nullptr);
    EXPECT_EQ(entry.FindChartComment(2)->comment, QStringLiteral("comment 1 'quoted'"));
    EXPECT_EQ(entry.FindChartComment(9), nullptr);

    // A copy is kept, not the caller's record.
    CEntryItemData other;
    {
        // The record is changed and then goes out of scope before the lookup, so a kept pointer
        // would show up.
        _TAGChartComment comment{3, QStringLiteral("before")};
        other.AddChartComment(&comment);
        comment.comment = QStringLiteral("after");
    }
    EXPECT_EQ(other.FindChartComment(3)->comment, QStringLiteral("before"));
}

} // namespace
