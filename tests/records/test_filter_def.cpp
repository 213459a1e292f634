// The filter text (decoding, encoding, damaged texts from an edited settings file) and the
// statement built from it.
#include "records/FilterDef.h"

#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {
// Turns a QString into a std::string, so a failed comparison prints readable text in the test log.
// It also lets a QString be compared directly with a plain literal.
std::string S(const QString &s)
{
    return s.toStdString();
}

// ---- decoding -----------------------------------------------------------------------------

struct DecodeCase
{
    // Becomes part of the test's name through the lambda at the end of the instantiation, so it
    // must be unique and hold nothing but letters, digits and underscores.
    const char *name;
    // One flags character, then rows of field letter, operator letter, a digit telling how many
    // length digits follow, those digits, and the value. In "1BE16Smith*" the row is field 1,
    // operator 4, one length digit, length 6, then six characters.
    QString text;
    // Unpacked from the flags character minus '0': bit 0 is the switch, bit 1 the weight unit, bit
    // 2 the length unit, and the bits above them the age unit. 'N' is 78 - 48 = 30, so off, 1, 1
    // and 3.
    int enabled, weightUnit, lengthUnit, ageUnit;
    // What ParseConditions must return. In these cases it is 9 for a filter that is on, however
    // few rows the text really holds, and 0 for one that is off.
    int count;
    // The first rows expected; later counted rows keep the defaults.
    QList<FilterCondition> rows;
};

class FilterDecode : public testing::TestWithParam<DecodeCase>
{
};

// Builds a definition straight from the text and checks the flags first, then each reported row.
// The array has room for 12 rows, more than the 9 a definition reports, so the count comes from
// the decoder and not from the array size.
TEST_P(FilterDecode, FlagsAndRows)
{
    const DecodeCase &c = GetParam();
    const CFilterDef def(c.text);
    // The text is kept exactly as given, even when it is damaged; decoding does not rewrite it.
    EXPECT_EQ(def.GetFilterString(), c.text);
    EXPECT_EQ(def.m_bEnabled, c.enabled);
    EXPECT_EQ(def.m_nWeightUnit, c.weightUnit);
    EXPECT_EQ(def.m_nLengthUnit, c.lengthUnit);
    EXPECT_EQ(def.m_nAgeUnit, c.ageUnit);
    FilterCondition rows[12];
    // An assertion rather than an expectation, because the loop below indexes the array by this
    // count.
    ASSERT_EQ(def.ParseConditions(rows, 12), c.count);
    for (int i = 0; i < c.count; ++i) {
        // Rows past the listed ones are compared with a default-constructed condition, which is
        // how a cut or damaged text must leave the rows it could not fill.
        const FilterCondition expected = i < c.rows.size() ? c.rows[i] : FilterCondition();
        EXPECT_EQ(rows[i].field, expected.field) << "row " << i;
        EXPECT_EQ(rows[i].op, expected.op) << "row " << i;
        EXPECT_EQ(S(rows[i].value), S(expected.value)) << "row " << i;
    }
}

// The nine empty rows of the default text: fields 0 to 8, each with operator 8, which puts no
// condition on the field.
QList<FilterCondition> DefaultRows()
{
    QList<FilterCondition> rows;
    for (int f = 0; f < 9; ++f)
        rows.append({f, 8, QString()});
    return rows;
}

// The default text with the switch bit set: 'O' is 79 - 48 = 31, one more than the 'N' of the
// default. Each row such as "AI0" is a field, operator 8 and zero length digits.
const QString kOnDefault = QStringLiteral("OAI0BI0CI0DI0EI0FI0GI0HI0II0");

// The damaged texts fall into two groups. A value that is merely cut keeps what is there: length 6
// with "Smi" left gives "Smi". A length that cannot be read, such as "2x5", drops its row and
// stops decoding, so the valid "AA0" behind it is not read either. Lengths count QString
// characters, not UTF-8 bytes, so the non-Latin value has length 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, FilterDecode,
    testing::Values(
        DecodeCase{"DefaultIsOffPoundsInchesYears", QLatin1String(CFilterDef::kDefaultFilterString), 0, 1, 1, 3, 0, {}},
        DecodeCase{"DefaultSwitchedOnHasNineEmptyRows", kOnDefault, 1, 1, 1, 3, 9, DefaultRows()},
        DecodeCase{"SevenIsOnWithDays", QStringLiteral("7"), 1, 1, 1, 0, 9, {}},
        DecodeCase{"EmptyKeepsInitialFlags", QString(), 0, 1, 1, 3, 0, {}},
        DecodeCase{"ExampleRow", QStringLiteral("1BE16Smith*AC0"), 1, 0, 0, 0, 9, {{1, 4, "Smith*"}, {0, 2, ""}}},
        DecodeCase{"TwelveCharacters", QStringLiteral("1AA212O'Hara-Smith"), 1, 0, 0, 0, 9, {{0, 0, "O'Hara-Smith"}}},
        DecodeCase{"ValueCutAtTheEnd", QStringLiteral("1BE16Smi"), 1, 0, 0, 0, 9, {{1, 4, "Smi"}}},
        DecodeCase{"TwoCharactersLeftStayUnfilled", QStringLiteral("1BA0BE"), 1, 0, 0, 0, 9, {{1, 0, ""}}},
        DecodeCase{"LengthDigitsCut", QStringLiteral("1BE2"), 1, 0, 0, 0, 9, {{1, 4, ""}}},
        DecodeCase{"HugeLengthTakesTheRest", QStringLiteral("1BE9999999999ab"), 1, 0, 0, 0, 9, {{1, 4, "ab"}}},
        DecodeCase{"LetterInLengthEndsDecoding", QStringLiteral("1BA0BE2x5abcdeAA0"), 1, 0, 0, 0, 9, {{1, 0, ""}}},
        DecodeCase{"BadDigitCountEndsDecoding", QStringLiteral("1BEzabcAA0"), 1, 0, 0, 0, 9, {}},
        DecodeCase{"NegativeDigitCountEndsDecoding", QStringLiteral("1BE/abcAA0"), 1, 0, 0, 0, 9, {}},
        DecodeCase{"FlagsOutOfRangeAreIgnored", QStringLiteral("~AA13Ann"), 0, 1, 1, 3, 0, {}},
        DecodeCase{"FlagsBelowZeroAreIgnored", QStringLiteral(" AA13Ann"), 0, 1, 1, 3, 0, {}},
        DecodeCase{"OddLettersAreKeptAsNumbers", QStringLiteral("1zA0"), 1, 0, 0, 0, 9, {{'z' - 'A', 0, ""}}},
        DecodeCase{"NonLatinTextIsAValue", QStringLiteral("1AA13李Öa"), 1, 0, 0, 0, 9, {{0, 0, "李Öa"}}}),
    [](const testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

// The caller's count limits the decoder even though the text has nine rows. The fourth element
// lies just past the announced size of 3 and serves as a marker that must survive. A null array or
// a size of zero gives zero rows.
TEST(FilterDecodeArray, NeverWritesPastTheArray)
{
    const CFilterDef def(kOnDefault);
    FilterCondition rows[4];
    rows[3].value = QStringLiteral("untouched?");
    EXPECT_EQ(def.ParseConditions(rows, 3), 3);
    EXPECT_EQ(S(rows[3].value), "untouched?");
    EXPECT_EQ(def.ParseConditions(nullptr, 9), 0);
    EXPECT_EQ(def.ParseConditions(rows, 0), 0);
}

// The default constructor takes its text from the stored setting, while the other tests pass the
// text in. The sandbox must exist before the first read; with nothing stored the text is empty.
TEST(FilterSettings, ConstructorReadsTheFilterSetting)
{
    CSettingsSandbox sandbox;
    EXPECT_EQ(S(CFilterDef().GetFilterString()), "");
    WriteSettingString(QLatin1String(SettingName::Filter), QStringLiteral("GAA13Ann"));
    const CFilterDef def;
    EXPECT_EQ(S(def.GetFilterString()), "GAA13Ann");
    EXPECT_EQ(def.m_bEnabled, 1);
    // 'G' is 71 - 48 = 23, that is 16 + 4 + 2 + 1: age unit 2 (months), both other units 1, and
    // the switch on.
    EXPECT_EQ(def.m_nAgeUnit, 2);
}

// Switching off and on again must restore the identical text, so the rows survive while the filter
// is off. Just the first character changes, from 'O' to 'N' and back.
TEST(FilterSwitch, SetEnabledRewritesTheFlagsOnly)
{
    CFilterDef def(kOnDefault);
    def.SetEnabled(false);
    EXPECT_EQ(S(def.GetFilterString()), CFilterDef::kDefaultFilterString);
    EXPECT_EQ(def.ParseConditions(nullptr, 0), 0);
    def.SetEnabled(true);
    EXPECT_EQ(def.GetFilterString(), kOnDefault);
}

// ---- encoding -----------------------------------------------------------------------------

TEST(FilterEncode, WritesTheFormatTheDecoderReads)
{
    // The argument order is switch, age, length, weight, then the rows, which differs from the
    // order of the bits in the flags character.
    EXPECT_EQ(S(CFilterDef::EncodeFilterString(false, 3, 1, 1, DefaultRows())), CFilterDef::kDefaultFilterString);
    EXPECT_EQ(S(CFilterDef::EncodeFilterString(true, 0, 0, 0, {{1, 4, "Smith*"}})), "1BE16Smith*");
    // The flags are 1 + 2 + 8 = 11, which gives ';', the character 11 places after '0'. The value
    // has twelve characters, so its length takes two digits and is written as "212".
    EXPECT_EQ(S(CFilterDef::EncodeFilterString(true, 1, 0, 1, {{0, 0, "O'Hara-Smith"}})), ";AA212O'Hara-Smith");
    // Values holding the format's own letters and digits decode as written.
    const QList<FilterCondition> rows = {
        {0, 0, "AA0BI0"}, {1, 5, "12345678901234567890123456789012345678901234567890"}, {2, 1, "3/4/2020"},
        {3, 6, ""}, {4, 2, "12/31/2019"}, {5, 1, "2"}, {15, 3, "  7.5"}, {13, 8, ""}, {10, 0, "李"}};
    // A value that looks like rows is harmless because the decoder skips by length and does not
    // search for letters. The fifty-digit value is written as "250" followed by its own digits:
    // two length digits, then length 50.
    const QString text = CFilterDef::EncodeFilterString(true, 2, 1, 0, rows);
    const CFilterDef def(text);
    EXPECT_EQ(def.m_nAgeUnit, 2);
    EXPECT_EQ(def.m_nLengthUnit, 1);
    EXPECT_EQ(def.m_nWeightUnit, 0);
    const QList<FilterCondition> back = def.Conditions();
    ASSERT_EQ(back.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(back[i].field, rows[i].field) << i;
        EXPECT_EQ(back[i].op, rows[i].op) << i;
        EXPECT_EQ(S(back[i].value), S(rows[i].value)) << i;
    }
}

// An age unit of 9 is limited to 3, so the flags stay 'O'. Operator 42 becomes operator 8. Field
// -2 becomes field 0 and its operator is replaced by 8 as well, so a bad field cannot turn into a
// condition on the first name; the value "x" is still written.
TEST(FilterEncode, OutOfRangeNumbersBecomeNoCondition)
{
    EXPECT_EQ(S(CFilterDef::EncodeFilterString(true, 9, 1, 1, {{3, 42, ""}, {-2, 0, "x"}})), "ODI0AI11x");
}

// ---- numbers and dates --------------------------------------------------------------------

struct NumberCase
{
    const char *name;
    const char *text;
    double value;
};
class FilterNumber : public testing::TestWithParam<NumberCase>
{
};
// Leading blanks are skipped and reading stops at the first character that does not fit, so "12,7"
// gives 12 and "2e" gives 2. Text without a number, infinities, NaN and overflow all give 0.
TEST_P(FilterNumber, ReadsTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(CFilterDef::ReadNumber(QString::fromUtf8(GetParam().text)), GetParam().value);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, FilterNumber,
    testing::Values(NumberCase{"Plain", "40", 40}, NumberCase{"BlanksAndUnit", " \t12.5kg", 12.5},
                    NumberCase{"Negative", "-3", -3}, NumberCase{"Plus", "+4.25", 4.25},
                    NumberCase{"LeadingPoint", ".5", 0.5}, NumberCase{"TrailingPoint", "5.", 5},
                    NumberCase{"Exponent", "1e3", 1000}, NumberCase{"BareExponent", "2e", 2},
                    NumberCase{"DecimalComma", "12,7", 12}, NumberCase{"Text", "abc", 0},
                    NumberCase{"Empty", "", 0}, NumberCase{"Infinity", "inf", 0}, NumberCase{"NaN", "nan", 0},
                    NumberCase{"Overflow", "1e999", 0}, NumberCase{"SignOnly", "-", 0}),
    [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

// The form is month/day/year, so "3/5/2024" is the fifth of March. Anything else, including days
// that do not exist, gives the first of January 1900 instead of an invalid QDate.
TEST(FilterDate, OnlyCalendarDatesInScreenForm)
{
    EXPECT_EQ(CFilterDef::ReadDate(QStringLiteral("3/5/2024")), QDate(2024, 3, 5));
    EXPECT_EQ(CFilterDef::ReadDate(QStringLiteral("12/31/2019")), QDate(2019, 12, 31));
    for (const char *bad : {"2/30/2020", "13/1/2020", "1/1/20200", "a/1/2020", "1/1", "2020-01-01", "", "1/1/2020'"})
        EXPECT_EQ(CFilterDef::ReadDate(QLatin1String(bad)), QDate(1900, 1, 1)) << bad;
}

// Records are stored in days, centimetres and kilograms. Two years are 2 * 365.25 = 730.5 days,
// two months 2 * 30.4375 = 60.875 days, 40 inches 40 * 2.54 = 101.6 cm, and ten pounds 10 *
// 0.453592 kg. The units apply although these flags leave the filter off.
TEST(FilterUnits, ValuesGoToStoredUnits)
{
    CFilterDef def(QStringLiteral("N")); // pounds, inches, years
    EXPECT_DOUBLE_EQ(def.ToDays(QStringLiteral("2")), 730.5);
    EXPECT_DOUBLE_EQ(def.ToCentimetres(QStringLiteral("40")), 101.6);
    EXPECT_DOUBLE_EQ(def.ToKilograms(QStringLiteral("10")), 4.53592);
    def.SetFilterString(QStringLiteral("@")); // months, cm, kg
    EXPECT_DOUBLE_EQ(def.ToDays(QStringLiteral("2")), 60.875);
    EXPECT_DOUBLE_EQ(def.ToCentimetres(QStringLiteral("40")), 40);
    EXPECT_DOUBLE_EQ(def.ToKilograms(QStringLiteral("10")), 10);
    def.SetFilterString(QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(def.ToDays(QStringLiteral("2")), 2);
}

// ---- the statement ------------------------------------------------------------------------

const QString kBase = QStringLiteral(
    "select a.personid,b.entryid,a.gender,a.race,b.age,b.weight,b.height,b.head_cir, b.waist,a.fname,a.lname");
// The where clause is already opened here by the join, which is why each condition piece can
// simply begin with " and". A person without an entry produces no row.
const QString kJoin = QStringLiteral(" from persons as a, records as b where a.personid = b.personid");
// A fixed order lets the backend tests compare result keys as plain sequences.
const QString kOrder = QStringLiteral(" order by a.personid, b.entryid");

struct QueryCase
{
    const char *name;
    QString flags; // units of the definition
    QList<FilterCondition> rows;
    bool server;
    QString sql;   // the whole statement
    QVariantList values;
};
class FilterQuery : public testing::TestWithParam<QueryCase>
{
};
// The rows are passed in directly, so the definition supplies nothing but the units and may be
// switched off, as 'N' is. The values must match the placeholders in number and order.
TEST_P(FilterQuery, Statement)
{
    const QueryCase &c = GetParam();
    const CFilterDef def(c.flags);
    const CFilterQuery q = def.BuildFilterQuery(c.rows, c.server);
    EXPECT_EQ(S(q.sql), S(c.sql));
    ASSERT_EQ(q.values.size(), c.values.size());
    for (int i = 0; i < c.values.size(); ++i) {
        // Converted measures are compared with a small floating-point tolerance; texts and dates
        // must match exactly.
        if (c.values[i].typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(q.values[i].toDouble(), c.values[i].toDouble()) << i;
        else
            EXPECT_EQ(q.values[i], c.values[i]) << i;
    }
}

// Assembles the expected statement. Extra columns need a leading comma because they follow the
// base column list, and the pieces need a leading " and" because they follow the join.
QString Where(const QString &pieces, const QString &extraColumns = QString())
{
    return kBase + extraColumns + kJoin + pieces + kOrder;
}

// The server variant folds the letters A to Z by an explicit table and compares under the "C"
// collation, so the result does not depend on the server's locale.
const QString kTranslate = QStringLiteral(
    "translate(a.lname, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') collate \"C\"");

// User text shows up in the values, not in the SQL. For LIKE, '*' becomes '%' and '?' becomes '_',
// while literal '%', '_' and '!' get a '!' in front: "100%_?!*" is bound as "100!%!__!!%".
// Measures carry an extra test such as "b.height > 0" that keeps out missing ones, stored as -1.
// Numbers are rounded to two decimals, so one month, 30.4375 days, is bound as 30.44. Computed
// fields add no condition here.
INSTANTIATE_TEST_SUITE_P(
    Conditions, FilterQuery,
    testing::Values(
        QueryCase{"DefaultRowsOnlyJoin", "N", DefaultRows(), false, Where(QString()), {}},
        QueryCase{"QuoteIsBoundNotQuoted", "N", {{0, 0, "O'Hara"}}, false,
                  Where(" and lower(a.fname) = ?"), {QStringLiteral("o'hara")}},
        QueryCase{"InjectionStaysAValue", "N", {{1, 3, "x' or '1'='1"}}, false,
                  Where(" and lower(a.lname) <> ?"), {QStringLiteral("x' or '1'='1")}},
        QueryCase{"LikeWildcardsTranslated", "N", {{1, 4, "Smith*"}}, false,
                  Where(" and lower(a.lname) like ? escape '!'"), {QStringLiteral("smith%")}},
        QueryCase{"LikeEscapesLiterals", "N", {{1, 5, "100%_?!*"}}, false,
                  Where(" and lower(a.lname) not like ? escape '!'"), {QStringLiteral("100!%!__!!%")}},
        QueryCase{"ServerFoldsOnlyAToZ", "N", {{1, 4, "Öb*"}}, true,
                  Where(" and " + kTranslate + " like ? escape '!'"), {QStringLiteral("Öb%")}},
        QueryCase{"HeightInInches", "N", {{6, 1, "40"}}, false,
                  Where(" and b.height > 0 and b.height <= ?"), {101.6}},
        QueryCase{"AgeInYears", "N", {{5, 2, "2"}}, false, Where(" and b.age >= 0 and b.age >= ?"), {730.5}},
        QueryCase{"AgeRoundedToCents", "F", {{5, 0, "1"}}, false, // months
                  Where(" and b.age >= 0 and b.age = ?"), {30.44}},
        QueryCase{"WeightInKilograms", "0", {{7, 3, "12.346"}}, false,
                  Where(" and b.weight > 0 and b.weight <> ?"), {12.35}},
        QueryCase{"Waist", "0", {{9, 1, "55"}}, false, Where(" and b.waist > 0 and b.waist <= ?"), {55.0}},
        QueryCase{"MaleAndFemale", "N", {{3, 6, ""}}, false, Where(" and a.gender = 1"), {}},
        QueryCase{"NotMale", "N", {{3, 7, "ignored"}}, false, Where(" and a.gender <> 1"), {}},
        QueryCase{"Dates", "N", {{2, 1, "1/1/2016"}, {4, 2, "2/30/2019"}}, false,
                  Where(" and a.birthday <= ? and b.test_date >= ?", ",a.birthday,b.test_date"),
                  {QDate(2016, 1, 1), QDate(1900, 1, 1)}},
        QueryCase{"ComputedFieldsOnlySelect", "N", {{12, 1, "3"}, {15, 0, "50"}, {11, 1, "3"}}, false,
                  Where(QString()), {}},
        QueryCase{"GenderTakesOnlyMaleOrFemale", "N", {{3, 0, "1"}, {3, 4, ""}}, false, Where(QString()), {}},
        QueryCase{"NumbersAndDatesTakeNoLike", "N", {{5, 4, "1*"}, {2, 5, "1/1/2000"}, {6, 6, "1"}}, false,
                  Where(QString(), ",a.birthday"), {}},
        QueryCase{"FieldsOutOfRangeSetNothing", "N", {{-1, 0, "x"}, {16, 0, "x"}, {57, 1, "x"}}, false,
                  Where(QString()), {}},
        QueryCase{"RowsInOrder", "N", {{0, 4, "A*"}, {1, 0, "B"}, {3, 7, ""}, {8, 2, "10"}}, false,
                  Where(" and lower(a.fname) like ? escape '!' and lower(a.lname) = ? and a.gender <> 1 and"
                        " b.head_cir > 0 and b.head_cir >= ?"),
                  {QStringLiteral("a%"), QStringLiteral("b"), 25.4}}),
    [](const testing::TestParamInfo<QueryCase> &info) { return std::string(info.param.name); });

// A column comes with its trailing comma, ready to be joined to others. Birthday is selected when
// its row has a real operator, but not with operator 8. A computed field yields the measure it is
// based on, so field 12 gives the head circumference. Numbers out of range give empty text.
TEST(FilterQueryPieces, SelectColumnsFollowTheFields)
{
    EXPECT_EQ(S(CFilterDef::GetSelectColumn(0, 8)), "a.fname,");
    EXPECT_EQ(S(CFilterDef::GetSelectColumn(7, 8)), "b.weight,");
    EXPECT_EQ(S(CFilterDef::GetSelectColumn(2, 8)), "");
    EXPECT_EQ(S(CFilterDef::GetSelectColumn(2, 0)), "a.birthday,");
    EXPECT_EQ(S(CFilterDef::GetSelectColumn(12, 1)), "b.head_cir,");
    EXPECT_EQ(S(CFilterDef::GetSelectColumn(15, 2)), "b.waist,");
    EXPECT_EQ(S(CFilterDef::GetSelectColumn(13, 2)), "");
    EXPECT_EQ(S(CFilterDef::GetFieldCaption(12)), "Head Cir. for Age");
    EXPECT_EQ(S(CFilterDef::GetFieldCaption(15)), "");
    EXPECT_EQ(S(CFilterDef::GetFieldCaption(16)), "");
    EXPECT_EQ(S(CFilterDef::GetOperatorSql(9)), "");
    EXPECT_EQ(S(CFilterDef::GetOperatorSql(-1)), "");
}

TEST(FilterQueryPieces, DamagedSettingsTextsGiveBoundStatements)
{
    // Whatever the text, the statement text is one of a few fixed shapes: no value in it.
    const QStringList texts = {
        QStringLiteral("1AA9999999"), QStringLiteral("1BE3100'); drop table persons; --"),
        QStringLiteral("1FA5a;b'cGC1'HC2x"), QStringLiteral("1DA0CA5'--'/EB1?"), QStringLiteral("1"),
        QStringLiteral("1PPPPPPPPPPPP"), QString(QChar(0xD800)) + QStringLiteral("AA0"),
    };
    // The texts include a length of 100 with far fewer characters left, stray quotes, and a lone
    // surrogate in place of the flags character.
    for (const QString &text : texts) {
        const CFilterDef def(text);
        const CFilterQuery q = def.BuildFilterQuery(def.Conditions());
        EXPECT_FALSE(q.sql.contains(QLatin1String("drop"))) << S(text);
        EXPECT_FALSE(q.sql.contains(QLatin1String("--"))) << S(text);
        // The fixed SQL contains quotes in pairs, so an odd number would mean that one from a
        // value had slipped into the statement.
        EXPECT_EQ(q.sql.count(QLatin1Char('\'')) % 2, 0) << S(text);
        // Each placeholder needs exactly one bound value. A question mark copied from a value
        // would upset this balance too.
        EXPECT_EQ(qsizetype(q.values.size()), q.sql.count(QLatin1Char('?'))) << S(text);
        EXPECT_TRUE(q.sql.endsWith(kOrder)) << S(text);
    }
}
} // namespace
