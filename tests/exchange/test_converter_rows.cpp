// The previous layout's row decoding: the value list, the flag word, ages and unit masks, and
// the reading of source values.
#include "exchange/ConverterDlgState.h"
#include "exchange/ConverterSource.h"

#include <QDateTime>

#include <gtest/gtest.h>

// The name becomes the end of the test's name in GoogleTest, so it has to be unique within the
// list and made of plain letters and digits.
struct ValueListCase
{
    const char *name;
    const char *text;
    std::vector<double> values;
};

class ValueList : public testing::TestWithParam<ValueListCase>
{
};

TEST_P(ValueList, ReadsNumbersEndedByAmpersands)
{
    EXPECT_EQ(ParseValueList(QString::fromUtf8(GetParam().text)), GetParam().values);
}

// An item counts only once its ampersand is reached, so "1500&5" at the end loses the 5, and
// reading stops after six items. An empty item ends the list as well: "1&&3&" gives {1}. An item
// with text but no number is not empty: "x" gives 0 and the 1e2 after it is still read as 100. A
// comma ends the number, so "1,5&" gives 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueList,
    testing::Values(ValueListCase{"SixValues", "1&2&3&4&1500&5&", {1, 2, 3, 4, 1500, 5}},
                    ValueListCase{"LastWithoutAmpersand", "1&2&3&4&1500&5", {1, 2, 3, 4, 1500}},
                    ValueListCase{"StopsAfterSix", "1&2&3&4&5&6&7&", {1, 2, 3, 4, 5, 6}},
                    ValueListCase{"EmptyItemStops", "1&&3&", {1}},
                    ValueListCase{"LeadingAmpersand", "&1&", {}},
                    ValueListCase{"Empty", "", {}},
                    ValueListCase{"BlanksSignsAndTrailingText", " -2.5kg& +7&x&1e2&", {-2.5, 7, 0, 100}},
                    ValueListCase{"DecimalCommaIsNotADecimalPoint", "1,5&", {1}}),
    [](const testing::TestParamInfo<ValueListCase> &info) { return std::string(info.param.name); });

namespace {
// A datatable row: test date at 1, flag word at 17, value list at 23.
QVariantList DataRow(const QVariant &testDate, qint64 flags, const QString &values)
{
    QVariantList row;
    // 24 columns make 23 the last index. Those not set below stay null, like empty database
    // fields.
    for (int i = 0; i < 24; ++i)
        row.append(QVariant());
    row[0] = qlonglong(0);
    row[1] = testDate;
    row[17] = qlonglong(flags);
    row[23] = values;
    return row;
}
} // namespace

// An invalid birthday stands for none, a null test date for a missing one. The unit mask is
// expected apart from the age because it is read from the value list even when the age comes from
// the birthday.
struct AgeCase
{
    const char *name;
    QVariant testDate;
    qint64 flags;
    const char *values;
    QDate birthday;
    long days;
    int unitMask;
};

class RowAge : public testing::TestWithParam<AgeCase>
{
};

TEST_P(RowAge, ComesFromTheBirthdayTheValueListOrTheFlagYears)
{
    const AgeCase &c = GetParam();
    const QVariantList row = DataRow(c.testDate, c.flags, QString::fromUtf8(c.values));
    // The flag word is a 32-bit value, so a word stored as a negative long has to keep the same
    // low bits here.
    const std::uint32_t flags = CConverterDlgState::FlagWord(row);
    EXPECT_EQ(CConverterDlgState::GetRowAgeDays(row, flags, c.birthday), c.days);
    EXPECT_EQ(CConverterDlgState::GetRowUnitMask(row), c.unitMask);
}

constexpr qint64 kList = CConverterDlgState::FlagAgeInValueList;
constexpr qint64 kYears = CConverterDlgState::FlagAgeInYears;

// The birthday and test date come first, then the fifth list value, then the years in the flag
// word. 1 March 2012 to 1 March 2013 gives 365 days, and a test before the birthday stays
// negative. The years start at bit 24 and leave out the top bit: 0x8C gives 12, and 12 * 365.25 =
// 4383; 3 years give 1095.75, cut to 1095. Without their own flag bit the years are ignored. A
// sixth value without its ampersand leaves the unit mask 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowAge,
    testing::Values(
        AgeCase{"BirthdayAndTestDate", QStringLiteral("3/1/2013"), kList, "1&2&3&4&1500&5&", QDate(2012, 3, 1), 365, 5},
        AgeCase{"TestDateAsDateValue", QDateTime(QDate(2013, 3, 2), QTime(0, 0)), 0, "", QDate(2012, 3, 1), 366, 0},
        AgeCase{"TestBeforeBirthdayIsNegative", QStringLiteral("1/1/2012"), 0, "", QDate(2012, 1, 11), -10, 0},
        AgeCase{"ValueListWithoutBirthday", QStringLiteral("3/1/2013"), kList, "1&2&3&4&1500&5&", QDate(), 1500, 5},
        AgeCase{"ValueListWithoutSixthAmpersand", QStringLiteral("3/1/2013"), kList, "1&2&3&4&1500&5", QDate(), 1500, 0},
        AgeCase{"ValueListTruncates", QStringLiteral("3/1/2013"), kList, "0&0&0&0&99.9&", QDate(), 99, 0},
        AgeCase{"ValueListTooShortFallsToYears", QVariant(), kList | kYears | (qint64(3) << 24), "1&2&", QDate(), 1095, 0},
        AgeCase{"FlagYearsTopBitDropped", QVariant(), kYears | qint64(0x8C000000), "", QDate(), 4383, 0},
        AgeCase{"FlagYearsNegativeLong", QVariant(), qint64(qint32(0x8C200000u)), "", QDate(), 4383, 0},
        AgeCase{"YearsWithoutTheirBitDoNotCount", QVariant(), qint64(0x0C000000), "", QDate(), 0, 0},
        AgeCase{"BirthdayBefore1901DoesNotCount", QStringLiteral("1/1/1950"), 0, "", QDate(1900, 1, 1), 0, 0},
        AgeCase{"NoTestDate", QVariant(), kList, "", QDate(2012, 3, 1), 0, 0}),
    [](const testing::TestParamInfo<AgeCase> &info) { return std::string(info.param.name); });

struct CodeCase
{
    const char *name;
    int smoker, hyper; // in the person row
    qint64 flags;
    // 0 is no, 1 is yes and 3 is unknown, as in the person row.
    int wantSmoker, wantHyper;
};

class PersonCodes : public testing::TestWithParam<CodeCase>
{
};

TEST_P(PersonCodes, FlagWordOverridesThePersonRow)
{
    const CodeCase &c = GetParam();
    // ReadPersonRow goes by position: the birthday text is at 3, the two codes under test at 6 and
    // 7, and the age at 9.
    const QVariantList person{qlonglong(4),      QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("5/6/2007"),
                              qlonglong(0),      QStringLiteral("Asian"), qlonglong(c.smoker), qlonglong(c.hyper),
                              QStringLiteral("X"), 321.0};
    const auto values = CConverterDlgState::ReadPersonRow(person, std::uint32_t(c.flags));
    EXPECT_EQ(values.smoker, c.wantSmoker);
    EXPECT_EQ(values.hypertension, c.wantHyper);
    // These values must come through whatever the flags say. The birthday text is month first, so
    // 5/6/2007 is the sixth of May.
    EXPECT_EQ(values.gender, 0);
    EXPECT_EQ(values.birthday, QDate(2007, 5, 6));
    EXPECT_DOUBLE_EQ(values.age, 321.0);
}

// With no bit set the person row stands. A set bit replaces its code, unknown wins over yes, and
// no wins over yes. A smoker bit leaves the hypertension code alone, and the reverse.
INSTANTIATE_TEST_SUITE_P(
    Flags, PersonCodes,
    testing::Values(CodeCase{"NoFlags", 0, 1, 0, 0, 1},
                    CodeCase{"SmokerYesBit", 0, 1, CConverterDlgState::FlagSmokerYes, 1, 1},
                    CodeCase{"SmokerNoBit", 1, 1, CConverterDlgState::FlagSmokerNo, 0, 1},
                    CodeCase{"SmokerUnknownWinsOverTheOthers", 1, 1,
                             CConverterDlgState::FlagSmokerUnknown | CConverterDlgState::FlagSmokerYes, 3, 1},
                    CodeCase{"NoBeatsYes", 3, 3, CConverterDlgState::FlagSmokerNo | CConverterDlgState::FlagSmokerYes
                                                     | CConverterDlgState::FlagHypertensionNo
                                                     | CConverterDlgState::FlagHypertensionYes, 0, 0},
                    CodeCase{"HypertensionYesBit", 0, 0, CConverterDlgState::FlagHypertensionYes, 0, 1},
                    CodeCase{"HypertensionUnknownBit", 0, 0, CConverterDlgState::FlagHypertensionUnknown, 0, 3}),
    [](const testing::TestParamInfo<CodeCase> &info) { return std::string(info.param.name); });

// A plain TEST can share the fixture's name because the parameterised tests are registered under
// Flags/PersonCodes, which is a separate suite.
TEST(PersonCodes, NullsAreUnknownNeverGarbage)
{
    QVariantList person;
    for (int i = 0; i < 10; ++i)
        person.append(QVariant());
    const auto values = CConverterDlgState::ReadPersonRow(person, 0);
    EXPECT_EQ(values.gender, 3);
    EXPECT_EQ(values.smoker, 3);
    EXPECT_EQ(values.hypertension, 3);
    EXPECT_DOUBLE_EQ(values.age, 0.0);
    EXPECT_FALSE(values.birthday.isValid());
    // Default values, used without any row, must agree with a row of nulls: three codes of 3 add
    // up to 9.
    const CConverterDlgState::PersonValues none;
    EXPECT_EQ(none.gender + none.smoker + none.hypertension, 9);
    EXPECT_DOUBLE_EQ(none.age, 0.0);
}

TEST(SourceValues, DatesNumbersAndTextsReadLocaleFree)
{
    EXPECT_EQ(ParseSourceDate(QStringLiteral("1/25/2010")), QDate(2010, 1, 25));
    // A time after the date is dropped, in the slash form as in the ISO form below.
    EXPECT_EQ(ParseSourceDate(QStringLiteral("01/05/2010 10:30:00")), QDate(2010, 1, 5));
    EXPECT_EQ(ParseSourceDate(QStringLiteral("2010-01-25")), QDate(2010, 1, 25));
    EXPECT_EQ(ParseSourceDate(QStringLiteral("2010-01-25T08:00:00")), QDate(2010, 1, 25));
    EXPECT_FALSE(ParseSourceDate(QStringLiteral("13/45/2010")).isValid());
    EXPECT_FALSE(ParseSourceDate(QStringLiteral("")).isValid());
    EXPECT_FALSE(ParseSourceDate(QStringLiteral("soon")).isValid());
    EXPECT_DOUBLE_EQ(LeadingNumber(u"  12.75cm"), 12.75);
    EXPECT_DOUBLE_EQ(LeadingNumber(u"-.5"), -0.5);
    // A point without digits is no number and gives 0; so does 1e400, which is too large for a
    // double and must not become infinity.
    EXPECT_DOUBLE_EQ(LeadingNumber(u"."), 0.0);
    EXPECT_DOUBLE_EQ(LeadingNumber(u"1e400"), 0.0);
    // Text is read without its blanks, 7.9 is cut to 7, and a null gives the caller's default just
    // as an index past the row does.
    const QVariantList row{QStringLiteral(" 42 "), 7.9, QVariant(), qlonglong(-5)};
    EXPECT_EQ(SourceInteger(row, 0, -1), 42);
    EXPECT_EQ(SourceInteger(row, 1, -1), 7);
    EXPECT_EQ(SourceInteger(row, 2, -1), -1);
    EXPECT_EQ(SourceInteger(row, 9, -1), -1); // past the row
    EXPECT_EQ(SourceText(row, 3), QStringLiteral("-5"));
    EXPECT_DOUBLE_EQ(SourceDouble(row, 3, 0), -5.0);
}
