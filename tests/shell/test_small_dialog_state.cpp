// The state of the small dialogs: the options' packing into `OPT1` and `Units`, the z-score
// converter's reading and text, and the About box's web address.
#include "shell/AboutState.h"
#include "shell/MessageSink.h"
#include "shell/ProgramOptState.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"
#include "shell/ZcodeToPercentileState.h"

#include "CalculateObj.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Drives the state objects behind the small dialogs directly, without opening a window. Options go
// from one object into sandboxed settings and from there into a second object, with the packed
// numbers checked in between. The z-score converter is given its normal distribution from outside,
// once as a plain function and once as the calculator with its data table, and it reports refused
// input through a message sink. The About state filters the web address it reads from the
// settings.
quint32 Read(const char *name, quint32 absent = 0xDEADBEEF)
{
    quint32 v = absent;
    ReadSettingDword(QString::fromLatin1(name), v);
    return v;
}

struct OptionsRow
{
    const char *name;
    int colorByGender, showZ, length, weight;
    // Each setting holds two options: OPT1 has the z-score option in its high half and colour by
    // gender in its low half, Units has length high and weight low. Centimetre with pound is
    // 0x00000001, inch with kilogram 0x00010000.
    quint32 opt1, units;
};

class OptionsPacking : public ::testing::TestWithParam<OptionsRow>
{
protected:
    // Must last through both Store and Load, as the two objects meet only in its settings.
    CSettingsSandbox m_sandbox;
};

TEST_P(OptionsPacking, StoreThenLoad)
{
    const OptionsRow &row = GetParam();
    CProgramOptState state;
    state.m_bColorByGender = row.colorByGender;
    state.m_bShowZScores = row.showZ;
    state.m_nLengthUnit = row.length;
    state.m_nWeightUnit = row.weight;
    ASSERT_TRUE(state.Store());
    EXPECT_EQ(Read(SettingName::OPT1), row.opt1);
    EXPECT_EQ(Read(SettingName::Units), row.units);

    // A second object, so the values can come only from the settings and not from members left
    // over from storing.
    CProgramOptState loaded;
    loaded.Load();
    EXPECT_EQ(loaded.m_bColorByGender, row.colorByGender);
    EXPECT_EQ(loaded.m_bShowZScores, row.showZ);
    EXPECT_EQ(loaded.m_nLengthUnit, row.length);
    EXPECT_EQ(loaded.m_nWeightUnit, row.weight);
}

INSTANTIATE_TEST_SUITE_P(Rows, OptionsPacking,
                         ::testing::Values(OptionsRow{"all_on", 1, 1, 1, 1, 0x00010001, 0x00010001},
                                           OptionsRow{"metric", 1, 1, 0, 0, 0x00010001, 0x00000000},
                                           OptionsRow{"cm_and_pound", 1, 1, 0, 1, 0x00010001, 0x00000001},
                                           OptionsRow{"inch_and_kg", 1, 1, 1, 0, 0x00010001, 0x00010000},
                                           OptionsRow{"zscores_only", 0, 1, 1, 1, 0x00010000, 0x00010001},
                                           OptionsRow{"gender_colour_only", 1, 0, 1, 1, 0x00000001, 0x00010001}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OptionsPackingHalves, EachHalfIsItsLow16Bits)
{
    // The first argument goes to the high half. 0x12345 keeps 0x2345 and 0x10001 keeps 0x0001;
    // without the cut, the surplus bit of the second would run into the first one's half.
    EXPECT_EQ(CProgramOptState::PackUnits(0x12345, 0x10001), 0x23450001u);
    // The low 16 bits of -1 are all set, giving 0xFFFF.
    EXPECT_EQ(CProgramOptState::PackOPT1(-1, 0), 0xFFFF0000u);
}

TEST(OptionsLoad, MissingSettingsKeepInchPoundAndBothOptions)
{
    CSettingsSandbox sandbox;
    CProgramOptState state;
    // The sandbox is empty, so neither setting is found.
    state.Load();
    EXPECT_EQ(state.m_nLengthUnit, 1);
    EXPECT_EQ(state.m_nWeightUnit, 1);
    EXPECT_EQ(state.m_bColorByGender, 1);
    EXPECT_EQ(state.m_bShowZScores, 1);
}

TEST(OptionsLoad, OnlyUnitsStoredLeavesTheOptions)
{
    CSettingsSandbox sandbox;
    // High half 0 is centimetre, low half 1 is pound.
    WriteSettingDword(QString::fromLatin1(SettingName::Units), 0x00000001);
    CProgramOptState state;
    // Differs from the default of 1, so a Load that reset the options when OPT1 is missing would
    // show up below.
    state.m_bShowZScores = 0;
    state.Load();
    EXPECT_EQ(state.m_nLengthUnit, 0);
    EXPECT_EQ(state.m_nWeightUnit, 1);
    EXPECT_EQ(state.m_bShowZScores, 0);
}

double NormalPercentile(double z)
{
    // The normal distribution function is erfc(-z / sqrt(2)) / 2; times 100 for a percentile gives
    // the factor 50. For z = 0, erfc(0) = 1 and the result is 50.
    return 50.0 * std::erfc(-z / std::sqrt(2.0));
}

struct ZRow
{
    const char *name;
    const char *text;
    bool accepted;
    // Not looked at for refused rows.
    const char *percentile;
};

class ZScoreText : public ::testing::TestWithParam<ZRow>
{
};

TEST_P(ZScoreText, Calculate)
{
    const ZRow &row = GetParam();
    CZcodeToPercentileState state(NormalPercentile);
    // A marker that shows whether a refused input leaves the previous result standing.
    state.m_strPercentile = QStringLiteral("before");
    CRecordingMessageSink sink;
    EXPECT_EQ(state.Calculate(QString::fromLatin1(row.text), sink), row.accepted);
    if (row.accepted) {
        EXPECT_TRUE(sink.Texts().isEmpty());
        EXPECT_EQ(state.m_strPercentile.toStdString(), row.percentile);
    } else {
        // One message for each refused text, whatever the reason for refusing it.
        EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Please enter a number.")});
        EXPECT_EQ(state.m_strPercentile, QStringLiteral("before"));
        EXPECT_EQ(state.m_dZScore, 0.0);
    }
}

// Blanks around the number are accepted, other trailing characters are not. The decimal separator
// is a point, so "1,5" is refused. "inf" needs a case of its own because QString's number
// conversion accepts it.
INSTANTIATE_TEST_SUITE_P(Rows, ZScoreText,
                         ::testing::Values(ZRow{"zero", "0", true, "50.00"},
                                           ZRow{"blanks_around", "  1.5 ", true, "93.32"},
                                           ZRow{"negative", "-1", true, "15.87"},
                                           ZRow{"exponent", "1e0", true, "84.13"},
                                           ZRow{"empty", "", false, ""},
                                           ZRow{"letters", "abc", false, ""},
                                           ZRow{"decimal_comma", "1,5", false, ""},
                                           ZRow{"trailing_text", "1.5x", false, ""},
                                           ZRow{"infinity", "inf", false, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

struct NormalRow
{
    const char *name;
    const char *text;
    const char *percentile;
};

class ZScoreNormalTable : public ::testing::TestWithParam<NormalRow>
{
};

// Through the CDC calculator's normal table, as the program's dialog converts.
TEST_P(ZScoreNormalTable, Calculate)
{
    CalculateObj calculator;
    // The literals are joined by the compiler, so the macro must be a string literal that ends
    // with a slash. The path is set before the conversion that needs the table.
    calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    CZcodeToPercentileState state(calculator);
    CRecordingMessageSink sink;
    ASSERT_TRUE(state.Calculate(QString::fromLatin1(GetParam().text), sink));
    EXPECT_EQ(state.m_strPercentile.toStdString(), GetParam().percentile);
}

// At 4 and -4 the table differs from the exact function: that gives about 99.997 and 0.003, which
// two decimals would show as 100.00 and 0.00.
INSTANTIATE_TEST_SUITE_P(Rows, ZScoreNormalTable,
                         ::testing::Values(NormalRow{"zero", "0", "50.00"}, NormalRow{"plus_four", "4", "99.99"},
                                           NormalRow{"minus_four", "-4", "0.01"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AboutWebAddress, OnlyWebAddressesCount)
{
    EXPECT_TRUE(CAboutState::WebAddressFrom(QStringLiteral("https://novagauge.example/")).isValid());
    // Blanks around the address are dropped before it is judged.
    EXPECT_TRUE(CAboutState::WebAddressFrom(QStringLiteral(" http://novagauge.example/help ")).isValid());
    EXPECT_FALSE(CAboutState::WebAddressFrom(QString()).isValid());
    // Any scheme other than http and https, and a bare path with no scheme, gives an invalid QUrl,
    // so callers need only test isValid().
    EXPECT_FALSE(CAboutState::WebAddressFrom(QStringLiteral("file:///etc/passwd")).isValid());
    EXPECT_FALSE(CAboutState::WebAddressFrom(QStringLiteral("/usr/bin/xterm")).isValid());
    EXPECT_FALSE(CAboutState::WebAddressFrom(QStringLiteral("javascript:alert(1)")).isValid());
}

TEST(AboutWebAddress, ReadFromTheSetting)
{
    CSettingsSandbox sandbox;
    // Loaded before the setting is written, so it covers the case of a missing address.
    CAboutState none;
    none.Load();
    EXPECT_FALSE(none.HasWebSite());
    WriteSettingString(QString::fromLatin1(CAboutState::kWebSiteSetting), QStringLiteral("https://novagauge.example/"));
    CAboutState set;
    set.Load();
    EXPECT_TRUE(set.HasWebSite());
    EXPECT_EQ(set.WebSite().toString(), QStringLiteral("https://novagauge.example/"));
}

TEST(AboutVersion, NamesTheProduct)
{
    // Only the beginning is compared, which leaves the version number free to change.
    EXPECT_TRUE(CAboutState::VersionText().startsWith(QStringLiteral("NovaGauge Pro Version ")));
}
} // namespace
