/*
 * Writes one person's report as an HTML page, row by row, from values set beforehand.
 * WriteReportPage() shows the order: OpenReport() replaces the page and writes its head, the two
 * personal parts open the tables, and WriteBody() adds the rows and notes and closes the file. The
 * row functions share m_results, whose flags tell which scores are valid, and derived writers
 * override them to add percentiles. A failed write is remembered in m_failed until the end, where
 * it decides m_written.
 */
#include "entry/ReportObj.h"

#include "entry/evaluation/ZScoreSource.h"
#include "shell/MessageSink.h"
#include "Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>

// Passed to the formats below as %s arguments, so the bare percent sign in kCell is not read as a
// conversion.
const char *const CReportObj::kCell = "<td width = \"50%\">";
const char *const CReportObj::kFont = "<font face=\"Arial\" style=\"font-size:10px\">";
// A row with a white line break in it, used as a vertical gap between the parts of the page.
const char *const CReportObj::kSpacer =
    "<tr><td><font face=\"Arial\" style=\"font-size:8px\" color = \"#FFFFFF\"><br></font></td></tr>\r\n";

namespace {

// Weights are held in kg and lengths in cm, whatever unit is shown; dividing by these gives pounds
// and inches.
constexpr double kPound = 0.453592; // kg
constexpr double kInch = 2.54;      // cm

// Lipids stored in mmol/L are compared in mg/dL.
constexpr double kTriglyceridesFactor = 88.6;
constexpr double kHDLFactor = 38.7;
constexpr double kGlucoseFactor = 18.0;

// The tag is left open on purpose: the highlighted formats add the colour attribute and the
// closing bracket after it.
const char *const kHighlight = "<font face=\"Arial\" style=\"font-size:10px\" ";

// For texts that come from the user. The result is UTF-8, which QString::asprintf() expects for
// %s. The callers use constData() of the temporary inside the same expression, so it lives long
// enough.
QByteArray Escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// The program's own report texts are markup with plain text between the tags, and that text
// holds comparisons ("< 5th percentile", ">85th percentile"): a "<" that opens no tag (no
// letter, "/" or "!" after it) and a ">" outside a tag become entities, so that the viewer
// shows the text instead of taking it for the start of a tag. Tags and entities pass as they
// are; user texts come here already escaped.
QString EscapeStrayBrackets(const QString &html)
{
    QString out;
    out.reserve(html.size() + 16);
    bool inTag = false;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (inTag) {
            out += c;
            if (c == u'>')
                inTag = false;
        } else if (c == u'<') {
            // A "<" at the very end is followed by a null QChar, which is no letter, and so
            // becomes an entity. "< 5th" turns into "&lt; 5th", while "<b>" passes unchanged.
            const QChar next = i + 1 < html.size() ? html[i + 1] : QChar();
            if (next.isLetter() || next == u'/' || next == u'!') {
                inTag = true;
                out += c;
            } else {
                out += QStringLiteral("&lt;");
            }
        } else if (c == u'>') {
            out += QStringLiteral("&gt;");
        } else {
            out += c;
        }
    }
    return out;
}

// The head of a page whose template is missing: enough for the appended rows to show.
QByteArray PlainHead()
{
    // The charset has to be UTF-8, because WriteText() encodes the rows that way.
    return QByteArrayLiteral("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">\r\n<title>")
        + QByteArray(NG_PRODUCT_NAME) + QByteArrayLiteral(" - Individual Report</title></head>\r\n"
                                                          "<body bgcolor=\"#FFFFFF\">\r\n");
}

// The highlighted text is a printf format whose single %s takes kHighlight, so a literal percent
// sign in it would have to be doubled. The plain text is appended as it is.
void AddItem(QString &list, bool highlighted, const char *plain, const char *highlightedFormat)
{
    if (highlighted)
        list += QString::asprintf(highlightedFormat, kHighlight);
    else
        list += QString::fromUtf8(plain);
}

const char *const kCriteriaIntro =
    "According to the Adult Treatment Panel III criteria, the metabolic syndrome is identified by the "
    "presence of three or more of these components:";

} // namespace

CReportObj::CReportObj(CZScoreSource &calculator)
    : m_calculator(calculator), m_nutrition(calculator), m_pagePath(DefaultPagePath())
{
    // The application folder is known only while a QCoreApplication exists; without one
    // m_templateFolder is not set here.
    if (QCoreApplication::instance())
        m_templateFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/data/");
}

CReportObj::~CReportObj()
{
    // Releases the page file when a report was opened but not finished.
    Close();
}

QString CReportObj::DefaultPagePath()
{
    // The name is fixed, so a new report replaces the previous page in the user's data folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("report.htm"));
}

void CReportObj::Close()
{
    // May be called repeatedly: once the file is released, further calls do nothing.
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
}

void CReportObj::SetLabValues(double triglycerides, double hdl, double glucose, double totalCholesterol,
                              int systolic, int diastolic)
{
    // The lab values are kept in the unit they were entered in. The bits of m_labUnitMask tell
    // which are in mmol/L: 1 triglycerides, 2 total cholesterol, 4 HDL, 8 glucose. A value of 0 or
    // less gets no row.
    m_triglycerides = triglycerides;
    m_hdl = hdl;
    m_glucose = glucose;
    m_totalCholesterol = totalCholesterol;
    m_systolic = systolic;
    m_diastolic = diastolic;
}

void CReportObj::SetGrowthValues(double weight, double height, double headCircumference, double waist)
{
    // Expects kg and cm. The row functions convert for display, and a value below their lower
    // limit counts as not measured.
    m_weight = weight;
    m_height = height;
    m_headCircumference = headCircumference;
    m_waist = waist;
}

int CReportObj::OpenReport(int sex)
{
    // Lets go of an unfinished page first, then resets the state, so that neither an old failure
    // nor an old success carries over. The sex kept here serves the later rows and criteria as
    // well.
    Close();
    m_sex = sex;
    m_written = false;
    m_failed = false;

    // A missing template must not leave the new report appended to an old page: the page
    // is always replaced, with a plain head when there is no template.
    const QString templatePath =
        QDir(m_templateFolder).filePath(sex != 0 ? QStringLiteral("boyh.htm") : QStringLiteral("girlh.htm"));
    QByteArray head;
    QFile templateFile(templatePath);
    if (templateFile.open(QIODevice::ReadOnly)) {
        head = templateFile.readAll();
    } else {
        // A missing template is no failure: the user is told, if there is a message sink, and the
        // report goes on.
        head = PlainHead();
        if (m_sink)
            m_sink->MessageBox(QStringLiteral("The report template %1 is missing; the report is shown "
                                              "without its heading.").arg(QDir::toNativeSeparators(templatePath)),
                               MB_OK | MB_ICONWARNING);
    }

    // The data folder may not exist yet on a first run, and opening a file does not create it. If
    // this fails, the open below fails too and reports it.
    QDir().mkpath(QFileInfo(m_pagePath).absolutePath());
    auto file = std::make_unique<QFile>(m_pagePath);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Without this the view would show the previous person's page as if it were current.
        if (m_sink)
            m_sink->MessageBox(QStringLiteral("The report page %1 cannot be written: %2")
                                   .arg(QDir::toNativeSeparators(m_pagePath), file->errorString()),
                               MB_OK | MB_ICONERROR);
        // m_file is still null here, so later write calls return without doing anything.
        return 0;
    }
    // The member takes over the file only once it is open; the write functions treat a non-null
    // m_file as ready.
    m_file = std::move(file);
    // Written raw, because the template is a finished page head and must not pass through the
    // bracket escaping.
    WriteRaw(head);
    return m_failed ? 0 : 1;
}

void CReportObj::WriteRaw(const QByteArray &bytes)
{
    if (!m_file || bytes.isEmpty())
        return;
    // A short write, for example on a full disk, is recorded and not reported at once. The flag
    // stays set until the next OpenReport(), so the row functions need no checks of their own.
    if (m_file->write(bytes) != bytes.size())
        m_failed = true;
}

// The escaping starts outside a tag on each call, so a tag has to be complete within one text and
// must not be split over two calls.
void CReportObj::WriteText(const QString &text)
{
    if (!text.isEmpty())
        WriteRaw(EscapeStrayBrackets(text).toUtf8());
}

void CReportObj::WritePersonalInformation(const QString &identifier)
{
    // Opens the outer table and, at the end, an inner one for the details. WritePersonalDetails()
    // closes the inner table, so the two calls belong together in this order.
    WriteText(QStringLiteral(
        "<center><table border=\"0\" width=\"95%\" cellspacing=\"0\" cellpadding=\"0\">\r\n"));
    WriteText(QString::asprintf("<tr><td><b><font face=\"Arial\" style=\"font-size:12px\">Personal information "
                                "(ID: %s):</font></b></td></tr>\r\n",
                                Escaped(identifier).constData()));
    WriteText(QString::fromUtf8(kSpacer));
    WriteText(QStringLiteral("<tr><td><table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">\r\n"));
}

void CReportObj::WritePersonalDetails(const QString &ageText, const QString &lastName, const QString &firstName,
                                      const QString &birthday, const QString &testDate, const QString &race,
                                      int smoker, int treatment)
{
    Q_UNUSED(lastName);
    Q_UNUSED(firstName);
    // Relies on m_sex from OpenReport(). As with smoking and treatment below, 1 and 0 have their
    // own words and other codes read as unknown.
    const char *gender = m_sex == 1 ? "Male" : (m_sex == 0 ? "Female" : "Unknown");
    WriteText(QString::asprintf("<tr><td>%sBirthday: %s</font></td><td>%sGender: %s</font></td></tr>\r\n", kFont,
                                Escaped(birthday).constData(), kFont, gender));
    const char *smokerText = smoker == 1 ? "Smoker: yes" : (smoker == 0 ? "Smoker: no" : "Smoker: unknown");
    WriteText(QString::asprintf("<tr>%s%sRace: %s</font></td><td>%s%s</td></tr>\r\n", kCell, kFont,
                                Escaped(race).constData(), kFont, smokerText));
    const char *treatmentText = treatment == 1 ? "yes" : (treatment == 0 ? "no" : "unknown");
    WriteText(QString::asprintf("<tr>%s%sTreatment for Hypertension: %s</font></td><td>%sAge: %s</font></td></tr>\r\n",
                                kCell, kFont, treatmentText, kFont, Escaped(ageText).constData()));
    WriteText(QStringLiteral("</table></td></tr>\r\n"));
    WriteText(QString::fromUtf8(kSpacer));
    WriteText(QString::asprintf("<tr><td><b><font face=\"Arial\" style=\"font-size:12px\">Test date:</b>%s</font></td></tr>\r\n",
                                Escaped(testDate).constData()));
    WriteText(QString::fromUtf8(kSpacer));
    WriteText(QStringLiteral("<tr><td><b><font face=\"Arial\" style=\"font-size:12px\">Data and Results:</font></td></tr>\r\n"));
    // This table stays open for the measurement rows of WriteBody(); WriteNotesAndClose() ends it.
    WriteText(QStringLiteral("<tr><td><table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">\r\n"));
    WriteText(QString::asprintf("<tr>%s<font face=\"Arial\" style=\"font-size:8px\" color = \"#FFFFFF\"><br></font></td><td></td></tr>\r\n",
                                kCell));
}

void CReportObj::WriteBody()
{
    if (!m_file)
        return;
    // The order of these calls is the order of the rows on the page. The Get functions return text
    // so that derived writers can extend or replace it.
    WriteText(GetWeightLine());
    WriteText(GetLengthHeightLine());
    WriteText(GetBMILine());
    WriteText(GetWeightForHeightLine());
    WriteWaistLines();
    WriteText(GetHeadCircumferenceLine());
    WriteSystolicLines();
    WriteDiastolicLines();
    WriteTriglyceridesLine();
    WriteTotalCholesterolLine();
    WriteHDLLine();
    WriteGlucoseLine();
    WriteHeartRiskLine();
    // GetNotes() has to come after WriteHeartRiskLine(), which sets the flag that makes
    // NotesHead() add the explanation of the risk score.
    WriteNotesAndClose(GetNotes());
}

double CReportObj::Percentile(double z)
{
    return m_calculator.GetPercentileFromZ(z);
}

QString CReportObj::PercentileRow(const char *label, double z, bool closeFont)
{
    // closeFont only chooses whether the row's second font tag is closed.
    const char *end = closeFont ? "</font></td></tr>\r\n" : "</td></tr>\r\n";
    // No percentile (no usable normal table): the row is left out rather than showing -1.
    if (Percentile(z) < 0)
        return QString();
    // With m_showZ the score follows the percentile in brackets; otherwise the percentile stands
    // alone.
    if (m_showZ)
        return QString::asprintf("<tr><td>%s%s:</font></td><td>%s%.2f (z score = %.2f)%s", kFont, label, kFont,
                                 Percentile(z), z, end);
    return QString::asprintf("<tr><td>%s%s:</font></td><td>%s%.2f%s", kFont, label, kFont, Percentile(z), end);
}

QString CReportObj::GetWeightLine()
{
    // A negative weight means none was entered. An empty text also keeps the CDC writer from
    // adding a percentile. In pounds, 10 kg show as 10 / 0.453592 = 22.05.
    if (m_weight < 0)
        return QString();
    if (m_weightUnit == 1)
        return QString::asprintf("<tr><td>%sWeight:</font></td><td>%s%.2f lb</font></td></tr>\r\n", kFont, kFont,
                                 m_weight / kPound);
    return QString::asprintf("<tr><td>%sWeight:</font></td><td>%s%.2f kg</font></td></tr>\r\n", kFont, kFont, m_weight);
}

QString CReportObj::GetLengthHeightLine()
{
    if (m_height < 0)
        return QString();
    // Up to and including 24 months the measure is called length, above that height. In inches,
    // 100 cm show as 100 / 2.54 = 39.37.
    const char *label = m_months <= 24 ? "Length" : "Height";
    if (m_lengthUnit == 1)
        return QString::asprintf("<tr><td>%s%s:</font></td><td>%s%.2f inch </font></td></tr>\r\n", kFont, label,
                                 kFont, m_height / kInch);
    return QString::asprintf("<tr><td>%s%s:</font></td><td>%s%.2f cm </font></td></tr>\r\n", kFont, label, kFont,
                             m_height);
}

QString CReportObj::GetBMILine()
{
    // No BMI below 24 months. The lower limit on the height also keeps the division below away
    // from zero.
    if (m_height < 1 || m_weight < 0 || m_months < 24)
        return QString();
    // The height is in cm, the formula needs metres: 20 kg at 110 cm give 20 / (1.1 * 1.1) =
    // 16.53.
    const double metres = m_height / 100.0;
    return QString::asprintf("<tr><td>%sBMI</font></td><td>%s%.2f kg/m^2<font></td></tr>\r\n", kFont, kFont,
                             m_weight / (metres * metres));
}

QString CReportObj::GetWeightForHeightLine()
{
    // No row by default; CReportCDCObj overrides this with a percentile row.
    return QString();
}

void CReportObj::WriteWaistLines()
{
    // Less than 1 cm counts as not measured, and then the percentile row is left out too.
    if (m_waist < 1)
        return;
    if (m_lengthUnit == 1)
        WriteText(QString::asprintf("<tr><td>%sWaist:</font></td><td>%s%.2f inch", kFont, kFont, m_waist / kInch));
    else
        WriteText(QString::asprintf("<tr><td>%sWaist:</font></td><td>%s%.2f cm", kFont, kFont, m_waist));
    if (ResultFlags() & RESULT_WAIST) {
        // The percent sign is passed as a character argument, so it needs no escaping in the
        // format. The fraction is cut: 89.7 shows as 89%, while the child criteria compare the
        // uncut value.
        const QString percentile = QString::asprintf("%d%c", int(m_results->waistPercentile), '%');
        WriteText(QString::asprintf("<tr><td>%sWaist Percentile:</font></td><td>%s%s</font></td></tr>\r\n", kFont,
                                    kFont, percentile.toUtf8().constData()));
    }
}

QString CReportObj::GetHeadCircumferenceLine()
{
    if (m_headCircumference < 1)
        return QString();
    if (m_lengthUnit == 1)
        return QString::asprintf("<tr><td>%sHead circumference:</font></td><td>%s%.2f inch", kFont, kFont,
                                 m_headCircumference / kInch);
    return QString::asprintf("<tr><td>%sHead circumference:</font></td><td>%s%.2f cm", kFont, kFont,
                             m_headCircumference);
}

void CReportObj::WriteSystolicLines()
{
    if (m_systolic < 1)
        return;
    QString rows = QString::asprintf("<tr><td>%sSystolic BP:</font></td><td>%s %d mmHg</font></td></tr>\r\n", kFont,
                                     kFont, m_systolic);
    // The percentile depends on its own flag, so a reading without a score still gets its first
    // row.
    if (ResultFlags() & RESULT_SBP)
        rows += QString::asprintf("<tr><td>%sSystolic BP percentile:</font></td><td>%s%d</font></td></tr>\r\n", kFont,
                                  kFont, int(m_results->sbpPercentile));
    WriteText(rows);
}

void CReportObj::WriteDiastolicLines()
{
    if (m_diastolic < 1)
        return;
    QString rows = QString::asprintf("<tr><td>%sDiastolic BP:</font></td><td>%s %d mmHg</font></td></tr>\r\n", kFont,
                                     kFont, m_diastolic);
    if (ResultFlags() & RESULT_DBP)
        rows += QString::asprintf("<tr><td>%sDiastolic BP percentile:</font></td><td>%s%d</font></td></tr>\r\n",
                                  kFont, kFont, int(m_results->dbpPercentile));
    WriteText(rows);
}

void CReportObj::WriteTriglyceridesLine()
{
    // Shown in the unit it was stored in, named by bit 1 of the mask. Conversion to mg/dL happens
    // only for the comparison in AddLabCriteria().
    if (m_triglycerides > 0)
        WriteText(QString::asprintf("<tr><td>%sFasting blood triglycerides:</font></td><td>%s%.2f %s", kFont, kFont,
                                    m_triglycerides, (m_labUnitMask & 1) ? "(mmol/L)" : "(mg/dL)"));
}

void CReportObj::WriteTotalCholesterolLine()
{
    if (m_totalCholesterol > 0)
        WriteText(QString::asprintf("<tr><td>%sTotal cholesterol:</font></td><td>%s%.2f %s", kFont, kFont,
                                    m_totalCholesterol, (m_labUnitMask & 2) ? "(mmol/L)" : "(mg/dL)"));
}

void CReportObj::WriteHDLLine()
{
    // HDL goes by bit 4 of the unit mask; bit 2 belongs to total cholesterol.
    if (m_hdl > 0)
        WriteText(QString::asprintf("<tr><td>%sBlood HDL cholesterol:</font></td><td>%s%.2f %s", kFont, kFont, m_hdl,
                                    (m_labUnitMask & 4) ? "(mmol/L)" : "(mg/dL)"));
}

void CReportObj::WriteGlucoseLine()
{
    if (m_glucose > 0)
        WriteText(QString::asprintf("<tr><td>%sFasting glucose:</font></td><td>%s%.2f %s", kFont, kFont, m_glucose,
                                    (m_labUnitMask & 8) ? "(mmol/L)" : "(mg/dL)"));
}

void CReportObj::WriteHeartRiskLine()
{
    if (!(ResultFlags() & RESULT_RISK))
        return;
    WriteText(QString::asprintf("<tr><td>%s10-year risk of having a heart attack*:</font></td><td>%s%d%c</font></td></tr>\r\n",
                                kFont, kFont, int(m_results->riskPercent), '%'));
    // Asks for the footnote that the asterisk in this row points to. NotesHead() tests the flag,
    // so this function has to run before the notes are built.
    m_results->flags |= RESULT_HEARTRISK_NOTES;
}

void CReportObj::WriteNotesAndClose(const QString &notes)
{
    // Without an open page m_written stays false, as OpenReport() left it.
    if (!m_file)
        return;
    // Ends the results table opened by WritePersonalDetails(); the outer table is closed further
    // down.
    WriteText(QStringLiteral("</table></td></tr>\r\n"));
    WriteText(QString::fromUtf8(kSpacer));
    WriteText(QStringLiteral("<tr><td><b><font face=\"Arial\" style=\"font-size:12px\">Notes:</font></b></td></tr>\r\n"));
    if (!notes.isEmpty()) {
        WriteText(QString::fromUtf8(kSpacer));
        // The notes go in as markup, so GetNotes() has to deliver HTML with user texts already
        // escaped.
        WriteText(QStringLiteral("<tr><td><font face=\"Arial\" style=\"font-size:10px\">") + notes
                  + QStringLiteral("</font></td></tr>\r\n"));
    }
    WriteText(QStringLiteral("</table></center>\r\n"));
    WriteText(QStringLiteral("</body></html>"));
    // Writes are buffered, so an error may show up only here. Flushing before Close() lets it
    // still count in m_failed.
    if (!m_file->flush())
        m_failed = true;
    Close();
    // The one place where the report becomes valid: the page has been written to the end and no
    // write failed.
    m_written = !m_failed;
}

QString CReportObj::GetNotes()
{
    // No notes by default; the writer of a standard supplies its own.
    return QString();
}

void CReportObj::PrepareNutritionStatus()
{
    // The evaluation runs once per object and later calls keep its result, so measurements,
    // months, sex, standard and results have to be set before the first call.
    if (m_nutritionDone)
        return;
    m_nutritionDone = true;
    // Whole months turned into days: 30.6 months count as 30 * 30.4375 = 913.125.
    m_nutrition.m_age = std::trunc(m_months) * 30.4375;
    m_nutrition.m_sex = m_sex;
    m_nutrition.m_standard = m_standard;
    m_nutrition.m_htmlFlag = 1;
    m_nutrition.m_weight = m_weight;
    m_nutrition.m_height = m_height;
    m_nutrition.m_headCircumference = m_headCircumference;
    if (m_results) {
        m_nutrition.m_wfaZ = m_results->wfaZ;
        m_nutrition.m_hfaZ = m_results->hfaZ;
        m_nutrition.m_bmiZ = m_results->bmiZ;
        m_nutrition.m_hcZ = m_results->hcZ;
        m_nutrition.m_wfhZ = m_results->wfhZ;
        // The flags travel with the scores, because a score field means something only when its
        // bit is set.
        m_nutrition.m_validMask = m_results->flags;
    }
    m_nutrition.Evaluate();
}

QString CReportObj::NotesHead()
{
    // The flag is set by WriteHeartRiskLine(), so the explanation appears only together with the
    // risk row it belongs to.
    if (!(ResultFlags() & RESULT_HEARTRISK_NOTES))
        return QString();
    return QStringLiteral(
        "*The Risk Score was calculated using a point system as described in ATP III materials. "
        "The factors used to estimate risk include age, gender, total cholesterol, HDL cholesterol, blood "
        "pressure, cigarette smoking, and treatment for hypertension. "
        "If some of above factors have not been entered, the values of minimum contributions to the risk are "
        "used. "
        "Use NovaGauge tool - <b>Analyzer of Heart Attack Risk</b> to find out your risk for having a heart "
        "attack.<br><br>");
}

QString CReportObj::MetabolicTail()
{
    // Nothing below 24 months, the child list from 24 up to but not including 240 months, which is
    // 20 years, and the adult list from there on. The child list reads m_overweight, so
    // PrepareNutritionStatus() has to run first.
    if (m_months < 24)
        return QString();
    if (m_months < 240)
        return GetChildMetabolicCriteria(m_nutrition.m_overweight);
    return GetAdultMetabolicCriteria();
}

// Triglycerides, HDL and blood pressure read alike in the child and the adult list; returns how
// many of them were measured.
int CReportObj::AddLabCriteria(QString &list) const
{
    // Counts what was measured, not what was exceeded; an item is added to the list in either
    // case, highlighted when its limit is met.
    int count = 0;
    // The limits are in mg/dL, so a value stored in mmol/L is converted first: 1.7 * 88.6 = 150.62
    // reaches the limit of 150.
    const double triglycerides = (m_labUnitMask & 1) ? m_triglycerides * kTriglyceridesFactor : m_triglycerides;
    if (m_triglycerides > 1)
        ++count;
    AddItem(list, m_triglycerides > 1 && triglycerides >= 150,
            "<li>Fasting blood triglycerides greater than or equal to 150 mg/dL.</li>",
            "%s color = \"#FF8000\"><li><u>Fasting blood triglycerides greater than or equal to 150 mg/dL.</u></li></font>");

    const double hdl = (m_labUnitMask & 4) ? m_hdl * kHDLFactor : m_hdl;
    if (m_hdl > 1)
        ++count;
    // The limit depends on the sex: 1.2 mmol/L is 1.2 * 38.7 = 46.44 mg/dL, which is highlighted
    // for women and not for men. With an unknown sex neither branch applies and the item stays
    // plain.
    AddItem(list, m_hdl > 1 && ((m_sex == 1 && hdl < 40) || (m_sex == 0 && hdl < 50)),
            "<li>Blood HDL cholesterol: less than 40 mg/dL (men) or less than 50 mg/dL (women).</li>",
            "%s color = \"#FF8000\"><li><u>Blood HDL cholesterol: less than 40 mg/dL (men) or less than 50 mg/dL (women).</u></li></font>");

    // The two pressures form one criterion: both have to be present to count, and they count once.
    const bool pressure = m_systolic > 0 && m_diastolic > 0;
    if (pressure)
        ++count;
    AddItem(list, pressure && m_systolic >= 130 && m_diastolic >= 85,
            "<li>Blood pressure greater than or equal to systolic 130 mmHg and diastolic 85 mmHg.</li>",
            "%s color = \"#FF8000\"><li><u>Blood pressure greater than or equal to systolic 130 mmHg and diastolic 85 mmHg.</u></li></font>");

    return count;
}

QString CReportObj::GetChildMetabolicCriteria(int overweight)
{
    int count = 0;
    QString list = QString::fromUtf8(kCriteriaIntro);
    // A waist percentile, when there is one, takes the place of the BMI status, so overweight
    // appears as one item and not two.
    if (ResultFlags() & RESULT_WAIST) {
        ++count;
        AddItem(list, m_results->waistPercentile >= 90,
                "<li>Overweight: Waist greater than or equal 90th Percentile</li>",
                "%s color = \"#FF8000\"><li><u>Overweight: Waist greater than or equal 90th Percentile</u></li></font>");
    } else {
        // Unlike the waist, the status counts only when it is set, so a normal status alone does
        // not bring up the list.
        if (overweight)
            ++count;
        AddItem(list, overweight != 0, "<li>Overweight.</li>",
                "%s color = \"#FF8000\"><li><u>Overweight: BMI-for-age > 95th percentile. </u></li></font>");
    }

    // Triglycerides, HDL, blood pressure and glucose are shared with the adult list; only the
    // adult glucose item differs.
    count += AddLabCriteria(list);

    // In mmol/L, 5.6 gives 5.6 * 18 = 100.8 and is highlighted, while 5.5 gives 99 and is not.
    const double glucose = (m_labUnitMask & 8) ? m_glucose * kGlucoseFactor : m_glucose;
    if (m_glucose > 1)
        ++count;
    AddItem(list, m_glucose > 1 && glucose >= 100, "<li>Fasting glucose greater than or equal to 100 mg/dL.</li>",
            "%s color = \"#FF8000\"><li><u>Fasting glucose greater than or equal to 100 mg/dL.</u></li></font>");

    // The count decides only whether the list appears at all. It is not compared with the three
    // components named in the introduction.
    return count == 0 ? QString() : list;
}

QString CReportObj::GetAdultMetabolicCriteria()
{
    int count = 0;
    QString list = QString::fromUtf8(kCriteriaIntro);
    // As in the child list, a measured waist is preferred and the BMI is the fallback.
    if (m_waist >= 1) {
        ++count;
        // The waist is held in cm and the limits are in inches: 100 cm are 39.37 inches, above the
        // limit of 35 for women and below that of 40 for men.
        const double inches = m_waist / kInch;
        AddItem(list, (m_sex == 1 && inches > 40) || (m_sex == 0 && inches > 35),
                "<li>Waist circumference: greater than 40 inches (men) or greater than 35 inches (women).</li>",
                "%s color = \"#FF8000\"><li><u>Waist circumference: greater than 40 inches (men) or greater than 35 inches (women).</u></li></font>");
    } else {
        bool overweight = false;
        // Guards the division and leaves overweight false when either measurement is missing.
        if (m_height > 1 && m_weight > 1) {
            const double metres = m_height / 100.0;
            // For 80 kg at 175 cm this is 80 / (1.75 * 1.75) = 26.12, which reaches the limit.
            overweight = m_weight / (metres * metres) >= 25;
        }
        if (overweight)
            ++count;
        AddItem(list, overweight, "<li>Overweight: BMI greater than or equal to 25</li>",
                "%s color = \"#FF8000\"><li><u>Overweight: BMI greater than or equal to 25.0</u></li></font>");
    }

    count += AddLabCriteria(list);

    const double glucose = (m_labUnitMask & 8) ? m_glucose * kGlucoseFactor : m_glucose;
    if (m_glucose > 1)
        ++count;
    AddItem(list, m_glucose > 1 && glucose >= 100, "<li>Fasting glucose greater than or equal to 100 mg/dL.</li>",
            "%s color = \"#FF8000\"><li><u>Fasting glucose greater than or equal to 100 mg/dL.</li></u></font>");

    // As in the child list, nothing is returned when nothing was counted, so no bare introduction
    // appears in the notes.
    return count == 0 ? QString() : list;
}

bool WriteReportPage(CReportObj &report, const CReportPersonFields &fields)
{
    // Measurements, units and results have to be set on `report` by the caller beforehand; only
    // the personal fields and the months are taken from `fields`.
    if (!report.OpenReport(fields.gender))
        return false;
    report.WritePersonalInformation(fields.identifier);
    report.WritePersonalDetails(fields.ageText, fields.lastName, fields.firstName, fields.birthday, fields.testDate,
                                fields.race, fields.smoker, fields.treatment);
    // Has to be set before WriteBody(), where the months choose between length and height, allow
    // the BMI row and select the list of criteria.
    report.m_months = fields.months;
    report.WriteBody();
    // Also false when a write failed somewhere after the page had been opened.
    return report.IsWritten();
}
