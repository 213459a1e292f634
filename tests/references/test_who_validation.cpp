// CWHOCalculateObj on the generated tables against WHO's own published z-scores
// (the igrowup and anthro survey outputs, the WHO 2007 survey output).
//
// Where the method of this calculator deliberately differs from WHO's software, rows are left
// out and counted:
// - weight-for-length/height beyond +-3 SD: no restricted rule here;
// - ages over 60 months in the birth-to-5 files: the WHO 2007 tables serve weight, height and
//   BMI there, and the other measures have no rows;
// - oedema: WHO gives no weight-based z-score, this calculator does not know about oedema;
// - WHO 2007 ages between the last published month and the next: WHO's macro extrapolates.
// - arm circumference and skinfolds before 3 months: WHO has daily rows from day 91 on, the
//   monthly tables here start at month 3 and ages before it have no result;
// Ages are interpolated between whole-month rows here where WHO reads daily rows, so the
// tolerance is the 2-decimal rounding plus a small allowance for that.
#include "WHOCalculateObj.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using CsvRow = std::map<std::string, std::string>;

std::vector<CsvRow> ReadCsv(const char *name)
{
    QFile f(QStringLiteral(NG_TEST_SOURCE_DIR "../shared/validation/") + name);
    std::vector<CsvRow> rows;
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    const QList<QByteArray> lines = f.readAll().split('\n');
    const QList<QByteArray> header = lines.value(0).trimmed().split(',');
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted)
                fields.emplace_back();
            else
                fields.back() += ch;
        }
        CsvRow row;
        for (int c = 0; c < header.size() && c < int(fields.size()); ++c)
            row[header[c].toStdString()] = fields[c];
        rows.push_back(row);
    }
    return rows;
}

bool Number(const CsvRow &row, const std::string &column, double &value)
{
    auto it = row.find(column);
    if (it == row.end() || it->second.empty())
        return false;
    value = std::stod(it->second);
    return true;
}

std::string Id(const CsvRow &row)
{
    auto it = row.find("id");
    return it != row.end() ? it->second : row.at("case_id");
}

struct Tally
{
    int compared = 0;
    int skipped = 0;
    double worst = 0;
};

constexpr double kTolerance = 0.005 + 0.006;
// From 13 weeks to 8 months growth bends most between the whole-month rows, so a linear
// interpolation between them departs furthest from WHO's daily rows.
constexpr double kInfantTolerance = 0.005 + 0.03;

// Beyond 3 SD the restricted rule stretches z, and with it any difference in L, M and S.
double ToleranceAt(double ageMonths, double expected)
{
    const double base = ageMonths > 13 * 7 / 30.4375 && ageMonths < 8 ? kInfantTolerance : kTolerance;
    return std::fabs(expected) > 3 ? 2 * base : base;
}

class WhoValidation : public ::testing::Test
{
protected:
    void SetUp() override { calc.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/")); }

    // Compares one z-score; expected blank must be matched by no result.
    void Check(Tally &tally, const std::string &what, const CsvRow &row, const std::string &column,
               int got, double z, double ageMonths)
    {
        double expected = 0;
        const bool has = Number(row, column, expected);
        if (!has) {
            EXPECT_EQ(got, 0) << what << " row " << Id(row) << ": WHO gives no " << column;
            return;
        }
        ASSERT_EQ(got, 1) << what << " row " << Id(row) << ": expected " << expected;
        ++tally.compared;
        tally.worst = std::max(tally.worst, std::fabs(z - expected));
        EXPECT_NEAR(z, expected, ToleranceAt(ageMonths, expected)) << what << " row " << Id(row);
    }

    CWHOCalculateObj calc;
};

TEST_F(WhoValidation, BirthToFiveSurveys)
{
    for (const char *file : {"who2006_igrowup_survey.csv", "who2006_anthro_r_cases.csv"}) {
        const std::vector<CsvRow> rows = ReadCsv(file);
        ASSERT_GT(rows.size(), 100u) << file;
        std::map<std::string, Tally> tallies;
        for (const CsvRow &row : rows) {
            double days = 0;
            if (!Number(row, "age_days", days) || days >= 1827)
                continue; // age unknown, or beyond the birth-to-5 tables
            const double age = days / 30.4375;
            const int sex = std::stoi(row.at("sex"));
            const bool oedema = row.at("oedema") == "y";
            const std::string id = std::string(file) + " " + Id(row);
            double v = 0, z = 0, length = 0;
            const bool hasLength = Number(row, "exp_clenhei", length);

            struct Measure
            {
                const char *input;
                const char *expected;
                int (CWHOCalculateObj::*member)(double &, double, double, int) const;
                bool weightBased;
                bool fromThreeMonths; // the arm and skinfold tables start at month 3
            } measures[] = {
                {"weight_kg", "exp_zwei", &CWHOCalculateObj::GetWeightZcodeForAge, true, false},
                {"exp_clenhei", "exp_zlen", &CWHOCalculateObj::GetHeightZcodeForAge, false, false},
                {"exp_cbmi", "exp_zbmi", &CWHOCalculateObj::GetBMIZcodeForAge, true, false},
                {"headc_cm", "exp_zhc", &CWHOCalculateObj::GetHCZcodeForAge, false, false},
                {"muac_cm", "exp_zac", &CWHOCalculateObj::GetACZcodeForAge, false, true},
                {"triskin_mm", "exp_zts", &CWHOCalculateObj::GetTSZcodeForAge, false, true},
                {"subskin_mm", "exp_zss", &CWHOCalculateObj::GetSSZcodeForAge, false, true},
            };
            for (const Measure &m : measures) {
                Tally &t = tallies[m.expected];
                if (!Number(row, m.input, v))
                    continue;
                if (m.weightBased && oedema) {
                    ++t.skipped;
                    continue;
                }
                if (m.fromThreeMonths && age < 3) {
                    // WHO's daily rows start at day 91 (2.99 months); the monthly rows at 3.
                    double z2 = 0;
                    EXPECT_EQ((calc.*m.member)(z2, v, age, sex), 0) << id;
                    ++t.skipped;
                    continue;
                }
                z = 0;
                const int got = (calc.*m.member)(z, v, age, sex);
                Check(t, id, row, m.expected, got, z, age);
            }

            double weight = 0, expected = 0;
            Tally &t = tallies["exp_zwfl"];
            if (hasLength && Number(row, "weight_kg", weight)) {
                if (oedema || (Number(row, "exp_zwfl", expected) && std::fabs(expected) > 3)) {
                    ++t.skipped;
                    continue;
                }
                z = 0;
                const int got = calc.GetWeightZcodeForHeight(z, weight, length, age, sex);
                Check(t, id, row, "exp_zwfl", got, z, age);
            }
        }
        for (const auto &[name, t] : tallies) {
            EXPECT_GT(t.compared, 20) << file << " " << name;
            std::printf("%s %s: %d compared, %d skipped, worst %.4f\n", file, name.c_str(),
                        t.compared, t.skipped, t.worst);
        }
    }
}

TEST_F(WhoValidation, FiveToNineteenSurvey)
{
    const std::vector<CsvRow> rows = ReadCsv("who2007_survey.csv");
    ASSERT_GT(rows.size(), 100u);
    std::map<std::string, Tally> tallies;
    for (const CsvRow &row : rows) {
        double age = 0, height = 0, weight = 0, bmi = 0;
        if (!Number(row, "age_months", age))
            continue;
        const int sex = std::stoi(row.at("sex"));
        const bool oedema = row.at("oedema") == "y";
        const bool beyond = !row.at("boundary_note").empty();
        const std::string id = "who2007 " + Id(row);
        double z = 0;
        if (Number(row, "height_cm", height)) {
            Tally &t = tallies["exp_zhfa"];
            if (beyond) {
                ++t.skipped;
            } else {
                const int got = calc.GetHeightZcodeForAge(z, height, age, sex);
                Check(t, id, row, "exp_zhfa", got, z, age);
            }
        }
        if (Number(row, "weight_kg", weight)) {
            Tally &t = tallies["exp_zwfa"];
            if (beyond || oedema) {
                ++t.skipped;
            } else {
                const int got = calc.GetWeightZcodeForAge(z, weight, age, sex);
                Check(t, id, row, "exp_zwfa", got, z, age);
            }
        }
        if (Number(row, "exp_cbmi", bmi)) {
            Tally &t = tallies["exp_zbfa"];
            if (beyond || oedema) {
                ++t.skipped;
            } else {
                const int got = calc.GetBMIZcodeForAge(z, bmi, age, sex);
                Check(t, id, row, "exp_zbfa", got, z, age);
            }
        }
    }
    for (const auto &[name, t] : tallies) {
        EXPECT_GT(t.compared, 20) << name;
        std::printf("who2007 %s: %d compared, %d skipped, worst %.4f\n", name.c_str(), t.compared,
                    t.skipped, t.worst);
    }
}

} // namespace
