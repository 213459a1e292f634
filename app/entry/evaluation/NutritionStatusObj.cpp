/*
 * Classifies an entry's nutrition status from its percentiles and builds the matching texts.
 * Evaluate picks a rule set by standard, and the rule set picks by age which measures to classify.
 * Each classifier gets its percentile from GetPercentile, which uses a stored z-score or computes
 * a missing one, and appends to the status, indicator and cutoff texts. Finish closes the texts,
 * so the getters are meant to be read after Evaluate. When the HTML flag is set, the classifiers
 * also write a longer explanation.
 */
#include "entry/evaluation/NutritionStatusObj.h"

#include "GeneralCalculateObj.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// Ages in days, in 365.25-day years.
constexpr double kDays20Years = 7305;
constexpr double kDays19Years = 6939.75;
constexpr double kDays10Years = 3652.5;
// The evaluators differ in which side a birthday limit falls on, so check the comparison at each
// use before changing a limit.
constexpr double kDays5Years = 1826.25;
constexpr double kDays2Years = 730.5;
// 365.25 / 12, which keeps months in step with the year lengths above.
constexpr double kDaysPerMonth = 30.4375;

const char *const kFontPrefix = "<font face=\"Arial\" style=\"font-size:10px\" ";
const char *const kParagraphEnd = "<br><br>";

QString Fixed2(double v)
{
    // QString::number ignores the user's locale, so the texts have a decimal point everywhere.
    return QString::number(v, 'f', 2);
}

// Fills the "%s" and "%.2f" places of `pattern` in order with `args` (numbers already
// formatted). Only the pattern is scanned, so a "%" inside an argument stays as it is. The
// patterns are plain ASCII: the text between the places is copied as it stands.
QString Fill(const char *pattern, std::initializer_list<QString> args)
{
    // For example, "WFA = %.2f|" with the argument "1.50" becomes "WFA = 1.50|".
    const std::size_t length = std::strlen(pattern);
    qsizetype filled = 0;
    for (const QString &arg : args)
        filled += arg.size();
    QString out;
    out.reserve(qsizetype(length) + filled);
    auto next = args.begin();
    std::size_t copied = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (pattern[i] != '%')
            continue;
        std::size_t placeLength = 0;
        if (std::strncmp(pattern + i, "%s", 2) == 0)
            placeLength = 2;
        else if (std::strncmp(pattern + i, "%.2f", 4) == 0)
            placeLength = 4;
        // Any other "%" is ordinary text. Since `copied` does not move, it goes out with the next
        // stretch.
        if (placeLength == 0)
            continue;
        out += QLatin1StringView(pattern + copied, qsizetype(i - copied));
        // A place without an argument is dropped, and arguments left over are ignored. Some band
        // lines rely on the latter, as they have no place for the measure name.
        if (next != args.end())
            out += *next++;
        // The loop's own ++i supplies the last step past the place.
        i += placeLength - 1;
        copied = i + 1;
    }
    out += QLatin1StringView(pattern + copied, qsizetype(length - copied));
    return out;
}

// One line of a band paragraph: the plain form takes the measure name, the highlighted
// form the font prefix and the measure name.
struct BandLine
{
    bool holdsValue;
    const char *plain;
    const char *highlighted;
};

// The highlighted patterns take the font prefix first and the measure second, so the order of the
// arguments matters. The adult lines have no place for a measure.
QString BandLines(const std::vector<BandLine> &lines, const QString &measure)
{
    QString out;
    for (const BandLine &line : lines)
        out += line.holdsValue ? Fill(line.highlighted, {QString::fromUtf8(kFontPrefix), measure})
                               : Fill(line.plain, {measure});
    return out;
}

void RemoveTrailingBars(QString &text)
{
    // Bars between entries stay: "Wasted|Stunted|" becomes "Wasted|Stunted".
    while (text.endsWith(u'|'))
        text.chop(1);
}

} // namespace

// The adapter is owned by this object and m_calculator merely points at it, so the owner has to be
// initialised first and live as long as the pointer is used.
CNutritionStatusObj::CNutritionStatusObj(CGeneralCalculateObj &calculator)
    : m_facadeSource(std::make_unique<CCalculatorZScoreSource<CGeneralCalculateObj>>(calculator))
    , m_calculator(m_facadeSource.get())
{
}

CNutritionStatusObj::~CNutritionStatusObj() = default;

// After a CDC evaluation with a single BMI percentile of 50 this reads "Status: Normal; Indicator:
// BFA = 50.00; Cutoff point: < 85". With several findings, the bar-separated entries of the three
// parts correspond by position.
QString CNutritionStatusObj::GetSummary() const
{
    const QLatin1StringView status("Status: ");
    const QLatin1StringView indicator("; Indicator: ");
    const QLatin1StringView cutoff("; Cutoff point: ");
    QString summary;
    summary.reserve(status.size() + m_status.size() + indicator.size() + m_indicator.size() + cutoff.size()
                    + m_cutoff.size());
    summary += status;
    summary += m_status;
    summary += indicator;
    summary += m_indicator;
    summary += cutoff;
    summary += m_cutoff;
    return summary;
}

void CNutritionStatusObj::Evaluate()
{
    m_status.clear();
    // Standards 1, 4 and 5 share the CDC rules and 2 has the WHO's. Any other number, known or
    // not, is judged by the Canada rules.
    switch (m_standard) {
    case 1:
    case 4:
    case 5:
        EvaluateCDC();
        break;
    case 2:
        EvaluateWHO();
        break;
    default:
        EvaluateWHOCanada();
        break;
    }
}

// Weight-for-age plays no part in these rules. The order of the calls is the order of the entries
// in the texts.
void CNutritionStatusObj::EvaluateCDC()
{
    if (m_age > kDays20Years) {
        ClassifyAdultBMI();
    } else if (m_age > kDays2Years) {
        // The CDC bands ignore the age group, so the one passed here serves every age from 2 to 20
        // years.
        ClassifyBMIForAge(CDC, TwoToFive);
        ClassifyHeightForAge(CDC);
        ClassifyHeadCircumference();
    } else {
        // An age of exactly 730.5 days still lands here, while the WHO and Canada rules already
        // count it as 2 years and use BMI-for-age.
        ClassifyWeightForHeight(CDC);
        ClassifyHeightForAge(CDC);
        ClassifyHeadCircumference();
    }
    Finish();
}

// Weight-for-height gives way to BMI-for-age at 2 years, and head circumference is dropped at the
// same point. Above 5 years the age group changes, which renames the upper bands.
void CNutritionStatusObj::EvaluateWHO()
{
    if (m_age > kDays19Years) {
        ClassifyAdultBMI();
    } else if (m_age > kDays5Years) {
        ClassifyWeightForAge(WHO);
        ClassifyBMIForAge(WHO, FiveToNineteen);
        ClassifyHeightForAge(WHO);
    } else if (m_age >= kDays2Years) {
        ClassifyWeightForAge(WHO);
        ClassifyBMIForAge(WHO, TwoToFive);
        ClassifyHeightForAge(WHO);
    } else {
        ClassifyWeightForAge(WHO);
        ClassifyWeightForHeight(WHO);
        ClassifyHeightForAge(WHO);
        ClassifyHeadCircumference();
    }
    Finish();
}

void CNutritionStatusObj::EvaluateWHOCanada()
{
    if (m_age > kDays19Years) {
        ClassifyAdultBMI();
    } else if (m_age > kDays5Years) {
        // Weight-for-age ends just before 10 years: at 3652.5 days it is already left out. The WHO
        // rules keep it up to 19.
        if (m_age < kDays10Years)
            ClassifyWeightForAge(WHOCanada);
        ClassifyBMIForAge(WHOCanada, FiveToNineteen);
        ClassifyHeightForAge(WHOCanada);
    } else if (m_age >= kDays2Years) {
        ClassifyWeightForAge(WHOCanada);
        ClassifyBMIForAge(WHOCanada, TwoToFive);
        ClassifyHeightForAge(WHOCanada);
    } else {
        ClassifyWeightForAge(WHOCanada);
        ClassifyWeightForHeight(WHOCanada);
        ClassifyHeightForAge(WHOCanada);
        ClassifyHeadCircumference();
    }
    Finish();
}

// Returns false when there is nothing to classify: an unknown bit, a missing measure, a failed
// query or a negative percentile. The callers then return without adding any text.
bool CNutritionStatusObj::GetPercentile(std::uint32_t bit, double &percentile)
{
    double *field = nullptr;
    switch (bit) {
    case WFA: field = &m_wfaZ; break;
    case HFA: field = &m_hfaZ; break;
    case BMI: field = &m_bmiZ; break;
    case HC: field = &m_hcZ; break;
    case WFH: field = &m_wfhZ; break;
    default: return false;
    }
    if (!(m_validMask & bit)) {
        // The age is kept in days, but the calculator's queries take months: 730.5 days is 24
        // months.
        const double months = m_age / kDaysPerMonth;
        const bool haveWeight = m_weight > 0;
        const bool haveHeight = m_height > 0;
        double z = 0;
        // Stays 0 when a needed measure is missing, so that case and a refused query leave by the
        // same exit below.
        int ok = 0;
        switch (bit) {
        case WFA:
            if (haveWeight)
                ok = m_calculator->GetWeightZcodeForAge(z, m_weight, months, m_sex);
            break;
        case HFA:
            if (haveHeight)
                ok = m_calculator->GetHeightZcodeForAge(z, m_height, months, m_sex);
            break;
        case HC:
            if (m_headCircumference > 0)
                ok = m_calculator->GetHCZcodeForAge(z, m_headCircumference, months, m_sex);
            break;
        case BMI:
            if (haveWeight && haveHeight) {
                const double metres = m_height / 100;
                ok = m_calculator->GetBMIZcodeForAge(z, m_weight / (metres * metres), months, m_sex);
            }
            break;
        case WFH:
            if (haveWeight && haveHeight)
                ok = m_calculator->GetWeightZcodeForHeight(z, m_weight, m_height, months, m_sex);
            break;
        }
        // Field and mask are still untouched here, so a failed query does not pass for a valid
        // score later.
        if (!ok)
            return false;
        *field = z;
        // Marks the score as known, so a later call with this bit uses the field and does not ask
        // again.
        m_validMask |= bit;
    }
    percentile = m_calculator->GetPercentileFromZ(*field);
    // No percentile (no usable normal table): nothing to classify.
    return percentile >= 0;
}

// Both texts must end in a bar, which separates the entries and is stripped from the end by
// Finish. Status and cutoff are added together so that they keep the same position.
void CNutritionStatusObj::AddClass(const char *status, const char *cutoff)
{
    // The class texts are plain ASCII.
    m_status += QLatin1StringView(status);
    m_cutoff += QLatin1StringView(cutoff);
}

void CNutritionStatusObj::AddFinding(const char *indicator, const char *message, double percentile)
{
    // A null message means the percentile was in the normal range. Leaving the indicator out then
    // keeps it in step with the status and cutoff, which got no entry either.
    if (!message)
        return;
    m_indicator += Fill(indicator, {Fixed2(percentile)});
    if (!m_htmlFlag)
        return;
    // The inner Fill puts the number into the message first; the outer one then places the
    // finished message, whose text is not scanned again.
    m_html += Fill("%s color = \"#FF0000\">%s</font>", {QString::fromUtf8(kFontPrefix), Fill(message, {Fixed2(percentile)})});
    m_html += QString::fromUtf8(kParagraphEnd);
}

void CNutritionStatusObj::ClassifyAdultBMI()
{
    // Without both measures there is no BMI, and the status text alone is set. Being non-empty, it
    // passes through Finish unchanged.
    if (!(m_weight > 0 && m_height > 0)) {
        m_status = QStringLiteral("N/A");
        return;
    }
    const double metres = m_height / 100;
    const double bmi = m_weight / (metres * metres);
    m_indicator = Fill("BMI = %.2f", {Fixed2(bmi)});

    const char *status;
    const char *cutoff;
    // Each test relies on the ones before it having failed, so the order must stay ascending. A
    // BMI of 27 fails the first two and is Overweight with the cutoff ">= 24.9".
    if (bmi < 18.5) {
        status = "Underweight|";
        cutoff = "< 18.5|";
    } else if (bmi < 24.9) {
        status = "Normal|";
        cutoff = "< 24.9|";
    } else if (bmi < 29.9) {
        status = "Overweight|";
        cutoff = ">= 24.9|";
    } else if (bmi < 34.9) {
        status = "Obese (Class 1)|";
        cutoff = ">= 29.9|";
    } else if (bmi < 39.9) {
        status = "Obese (Class 2)|";
        cutoff = "> =34.9|";
    } else {
        status = "Obese (Class 3)|";
        cutoff = ">= 39.9|";
    }
    // These assign where the child classifiers append, since BMI is the one measure judged for
    // adults.
    m_status = QString::fromUtf8(status);
    m_cutoff = QString::fromUtf8(cutoff);
    // Covers the Overweight class and all the obese ones, as the classes start at this same limit.
    if (bmi >= 24.9)
        m_overweight = 1;

    if (m_htmlFlag) {
        // The highlighted line's bands are closed above, the classes' closed below: a BMI of
        // exactly 24.9 is classed Overweight but highlights the Normal line.
        const std::vector<BandLine> lines = {
            {bmi > 0 && bmi < 18.5, "<li>Underweight: BMI < 18.5.</li>",
             "%s color = \"#FF8000\"><li><u>Underweight: BMI < 18.5.</u></li></font>"},
            {bmi >= 18.5 && bmi <= 24.9, "<li>Normal: BMI 18.5 - 24.9.</li>",
             "%s color = \"#00FF00\"><li><u>Normal: BMI 18.5 - 24.9.</u></li></font>"},
            {bmi > 24.9 && bmi <= 29.9, "<li>Overweight: BMI 25.0 - 30.0.</li>",
             "%s color = \"#FF8000\"><li><u>Overweight: BMI 25.0 - 29.9.</u></li></font>"},
            {bmi > 29.9 && bmi <= 34.9, "<li>Obese (Class 1): BMI of 30 - 34.9</li>",
             "%s color = \"#FF0000\"><li><u>Obese (Class 1): BMI of 30 - 34.9</u></li></font>"},
            {bmi > 34.9 && bmi <= 39.9, "<li>Obese (Class 2): BMI of 35 - 39.9</li>",
             "%s color = \"#FF0000\"><li><u>Obese (Class 2) BMI of 35 - 39.9</u></li></font>"},
            {bmi > 39.9, "<li>Obese (Class 3): BMI of 40 and above </li>",
             "%s color = \"#FF0000\"><li><u>Obese (Class 3): BMI of 40 and above </u></li></font>"},
        };
        m_html += QStringLiteral("BMI (Body mass index) is the measurement of studying obesity. ");
        m_html += QStringLiteral("For adults over 19 years old, BMI falls into one of these categories:");
        m_html += BandLines(lines, QString());
        m_html += QString::fromUtf8(kParagraphEnd);
    }
}

namespace {

// The bands do not overlap, so a percentile highlights one line and the others are listed plain.
// At 50 that is the Normal line.
std::vector<BandLine> CDCLines(double p)
{
    return {
        {p < 5, "<li>Underweight: %s < 5th percentile.",
         "%s color = \"#FF8000\"><li><u>Underweight: %s < 5th percentile.</u></li></font>"},
        {p >= 5 && p < 85, "<li>Normal: %s 5th percentile to 84th percentile.",
         "%s color = \"#00FF00\"><li><u>Normal: %s 5th percentile to 84th percentile.</u></li></font>"},
        {p >= 85 && p <= 95, "<li>At risk of overweight: BMI-for-age 85th percentile to 95th percentile.",
         "%s color = \"#FF8000\"><li><u>At risk of overweight: %s 85th percentile to 95th percentile.</u></li></font>"},
        {p > 95, "<li>Overweight: BMI-for-age > 95th percentile.",
         "%s color = \"#FF0000\"><li><u>Overweight: %s > 95th percentile.</u></li></font>"},
    };
}

// The WHO and Canada lines: the low lines of the rule set, Normal, then the age group's
// three upper lines (weight-for-height uses the 2-5 year group's).
std::vector<BandLine> WHOLines(bool canada, bool fiveToNineteen, double p)
{
    std::vector<BandLine> lines;
    // The Canada rules split the range below the 3rd percentile at 0.1, so their list is one line
    // longer than the WHO's.
    if (canada) {
        lines.push_back({p < 0.1, "<li>Severe wasting: %s < 0.1th percentile.",
                         "%s color = \"#FF8000\"><li><u>Severe wasting: %s < 0.1th percentile.</u></li></font>"});
        lines.push_back({p >= 0.1 && p < 3, "<li>Wasting: %s < 3th percentile.",
                         "%s color = \"#FF8000\"><li><u>Wasting: %s < 3th percentile.</u></li></font>"});
    } else {
        lines.push_back({p < 3, "<li>Wasted: %s < 3th percentile.",
                         "%s color = \"#FF8000\"><li><u>Wasted: %s < 3th percentile.</u></li></font>"});
    }
    lines.push_back({p >= 3 && p <= 85, "<li>Normal: %s 3th percentile to 85th percentile.",
                     "%s color = \"#00FF00\"><li><u>Normal: %s 3th percentile to 85th percentile.</u></li></font>"});
    // The limits are the same for both age groups; the wording alone differs. The 98th percentile
    // is Obese from 5 to 19 years and Overweight below that.
    const bool band85 = p > 85 && p <= 97;
    const bool band97 = p > 97 && p <= 99.9;
    const bool band999 = p > 99.9;
    if (fiveToNineteen) {
        lines.push_back({band85, "<li>Overweight: %s >85th percentile to 97th percentile.",
                         "%s color = \"#FF8000\"><li><u>Overweight: %s >85th percentile to 97th percentile.</u></li></font>"});
        lines.push_back({band97, "<li>Obese: %s > 97th percentile to 99.9th percentile.",
                         "%s color = \"#FF0000\"><li><u>Obese: %s > 97th percentile to 99.9th percentile.</u></li></font>"});
        lines.push_back({band999, "<li>Severe Obesity: %s > 99.9th percentile.",
                         "%s color = \"#FF0000\"><li><u>Severe Obesity: %s > 99.9th percentile.</u></li></font>"});
    } else {
        lines.push_back({band85, "<li>At risk of overweight: %s >85th percentile to 97th percentile.",
                         "%s color = \"#FF8000\"><li><u>At risk of overweight: %s >85th percentile to 97th percentile.</u></li></font>"});
        lines.push_back({band97, "<li>Overweight: %s > 97th percentile to 99.9th percentile.",
                         "%s color = \"#FF0000\"><li><u>Overweight: %s > 97th percentile to 99.9th percentile.</u></li></font>"});
        lines.push_back({band999, "<li>Obese: %s > 99.9th percentile.",
                         "%s color = \"#FF0000\"><li><u>Obese: %s > 99.9th percentile.</u></li></font>"});
    }
    return lines;
}

// Plain pointers suffice because the texts are string literals, which last as long as the program.
struct ClassText
{
    const char *status;
    const char *cutoff;
};

// WHO and Canada bands of BMI-for-age (and of weight-for-height, with the 2-5 year group).
ClassText WHOClass(bool canada, bool fiveToNineteen, double p)
{
    // The Canada tests come first, as the plain test for below 3 would otherwise take their cases.
    // A percentile of 2 is Wasting under Canada and Wasted under the WHO rules.
    if (canada && p < 0.1)
        return {"Severe wasting|", "< 0.1|"};
    if (canada && p < 3)
        return {"Wasting|", "< 3|"};
    if (p < 3)
        return {"Wasted|", "< 3|"};
    // The upper limits are inclusive: exactly 85 is still Normal, and 85.1 is in the next band.
    if (p <= 85)
        return {"Normal|", "<= 85|"};
    if (p <= 97)
        return {fiveToNineteen ? "Overweight|" : "Risk of overweight|", "> 85|"};
    if (p <= 99.9)
        return {fiveToNineteen ? "Obese|" : "Overweight|", "> 97|"};
    return {fiveToNineteen ? "Severe Obesity|" : "Obese|", "> 99.9|"};
}

// CDC bands of BMI-for-age and weight-for-height; only the wording of the risk band differs.
ClassText CDCClass(const char *riskOfOverweight, double p)
{
    // The lower limits belong to the band above: 5 is Normal, 85 is in the risk band. The caller's
    // wording has to end in a bar like the other texts.
    if (p < 5)
        return {"Underweight|", "< 5|"};
    if (p < 85)
        return {"Normal|", "< 85|"};
    if (p < 95)
        return {riskOfOverweight, ">= 85|"};
    return {"Overweight|", "> 95|"};
}

} // namespace

void CNutritionStatusObj::ClassifyBMIForAge(RuleSet rules, AgeGroup group)
{
    double p = 0;
    if (!GetPercentile(BMI, p))
        return;
    if (rules == CDC) {
        const ClassText c = CDCClass("At risk of overweight|", p);
        AddClass(c.status, c.cutoff);
        if (p >= 95)
            m_overweight = 1;
    } else {
        const bool fiveToNineteen = group == FiveToNineteen;
        const ClassText c = WHOClass(rules == WHOCanada, fiveToNineteen, p);
        AddClass(c.status, c.cutoff);
        // The flag follows the bands named Overweight or worse, which start at different limits.
        // The 90th percentile sets it from 5 to 19 years, but for younger children that is still
        // the risk band.
        if (fiveToNineteen ? p > 85 : p > 97)
            m_overweight = 1;
    }
    // Written for a Normal result too, because AddClass has added an entry for it; height, weight
    // and head size are listed when outside their limits.
    m_indicator += Fill("BFA = %.2f|", {Fixed2(p)});

    if (m_htmlFlag) {
        m_html += QStringLiteral("BMI (Body mass index) is the measurement of studying obesity. ");
        m_html += QStringLiteral("Healthcare professionals use the following established percentile");
        m_html += QStringLiteral(" cutoff points to identify underweight and overweight in children:<br><br>");
        if (rules == CDC)
            m_html += BandLines(CDCLines(p), QStringLiteral("BMI-for-Age"));
        else
            m_html += BandLines(WHOLines(rules == WHOCanada, group == FiveToNineteen, p), QStringLiteral("BMI-for-age"));
        m_html += QString::fromUtf8(kParagraphEnd);
    }
}

// Works like the BMI classifier, but without an age group: the evaluators use it for the youngest
// children, and the wording is that of the 2-5 year group.
void CNutritionStatusObj::ClassifyWeightForHeight(RuleSet rules)
{
    double p = 0;
    if (!GetPercentile(WFH, p))
        return;
    if (rules == CDC) {
        const ClassText c = CDCClass("Risk of overweight|", p);
        AddClass(c.status, c.cutoff);
        if (p > 95)
            m_overweight = 1;
    } else {
        const ClassText c = WHOClass(rules == WHOCanada, false, p);
        AddClass(c.status, c.cutoff);
        if (p >= 97)
            m_overweight = 1;
    }
    m_indicator += Fill("WFH = %.2f|", {Fixed2(p)});

    if (m_htmlFlag) {
        const QString measure = QStringLiteral("Weight-for-Height");
        m_html += QStringLiteral("From birth to 2 years, Weight-for-Height is used");
        m_html += QStringLiteral(" to identify underweight and overweight in children:<br><br>");
        if (rules == CDC)
            m_html += BandLines(CDCLines(p), measure);
        else
            m_html += BandLines(WHOLines(rules == WHOCanada, false, p), measure);
        m_html += QString::fromUtf8(kParagraphEnd);
    }
}

// Looks for low values alone; a tall child adds nothing to the texts. The CDC limit is the 5th
// percentile, the WHO's the 3rd, and Canada has a second step at 0.1.
void CNutritionStatusObj::ClassifyHeightForAge(RuleSet rules)
{
    double p = 0;
    if (!GetPercentile(HFA, p))
        return;
    const char *message = nullptr;
    if (rules == CDC) {
        if (p < 5) {
            AddClass("Short|", "< 5|");
            message = "Stature/Length-for-Age = %.2f < 5 indicates Short Stature.";
        }
    } else if (rules == WHO) {
        if (p < 3) {
            AddClass("Stunted|", "< 3|");
            message = "Stature/Length-for-Age = %.2f < 3 indicates Stunted.";
        }
    } else if (p < 0.1) {
        // The two earlier branches have taken CDC and WHO, so what arrives here is judged by the
        // Canada rules. The severe limit is tested first, because 0.05 is below 3 as well.
        AddClass("Severe stunting|", "< 0.1|");
        message = "Stature/Length-for-Age = %.2f < 0.1 indicates Severe stunting.";
    } else if (p < 3) {
        AddClass("Stunting|", "< 3|");
        message = "Stature/Length-for-Age = %.2f < 3 indicates Stunting.";
    }
    AddFinding("HFA = %.2f|", message, p);
}

void CNutritionStatusObj::ClassifyWeightForAge(RuleSet rules)
{
    // The CDC rules have no weight-for-age class; leaving before GetPercentile also spares the
    // calculator a query.
    if (rules == CDC)
        return;
    double p = 0;
    if (!GetPercentile(WFA, p))
        return;
    const char *message = nullptr;
    // The severe class exists for Canada alone. Under the WHO rules a percentile of 0.05 falls
    // through to plain Underweight.
    if (rules == WHOCanada && p < 0.1) {
        AddClass("Severe underweight|", "< 0.1|");
        message = "Weight-for-Age = %.2f < 0.1 indicates Severe underweight.";
    } else if (p < 3) {
        AddClass("Underweight|", "< 3|");
        message = "Weight-for-Age = %.2f < 3 indicates Underweight.";
    }
    AddFinding("WFA = %.2f|", message, p);
}

// Takes no rule set, as the limits are the same for all three. Unlike height and weight it reports
// both ends: 4 and 96 are findings, while exactly 5 and exactly 95 are not.
void CNutritionStatusObj::ClassifyHeadCircumference()
{
    double p = 0;
    if (!GetPercentile(HC, p))
        return;
    const char *message = nullptr;
    if (p < 5) {
        AddClass("Development Problems|", "< 5|");
        message = "Head Circumference-for-Age = %.2f < 5 indicates Developmental Problems.";
    } else if (p > 95) {
        AddClass("Development Problems|", "> 95|");
        message = "Head Circumference-for-Age = %.2f > 95 indicates Developmental Problems.";
    }
    AddFinding("HCFA = %.2f|", message, p);
}

void CNutritionStatusObj::Finish()
{
    // Nothing was classified, either for lack of percentiles or because those found were all
    // within limits. The other two texts are emptied so that no indicator stands beside "N/A".
    if (m_status.isEmpty()) {
        m_status = QStringLiteral("N/A");
        m_indicator.clear();
        m_cutoff.clear();
        return;
    }
    // Has to come after the last classifier, since the entries need their bars while texts are
    // still being appended.
    RemoveTrailingBars(m_status);
    RemoveTrailingBars(m_indicator);
    RemoveTrailingBars(m_cutoff);
}
