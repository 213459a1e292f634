// The written report shows in a QTextBrowser and prints to PDF, with the program's own
// head template and a non-Latin name intact.
#include "entry/ReportCDCObj.h"
#include "entry/ReportWHOObj.h"
#include "entry/evaluation/ZScoreSource.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {

// Writes report pages to a temporary folder, loads them into a QTextBrowser and checks the text
// that a reader would see; one test also prints the page to PDF. The z-scores are put straight
// into the result structure, and the calculator here serves to turn them into percentiles by the
// normal distribution: z = 0 gives 50, -2 gives about 2.3 and 1.5 about 93.3. Its other methods
// return 0 and leave the z argument untouched. Both tests keep one order: set folder, path, values
// and results, open the report, set the months, write the body, then read the file.
class CNormalCalculator : public CZScoreSource
{
public:
    int GetWeightZcodeForAge(double &, double, double, int) override { return 0; }
    int GetHeightZcodeForAge(double &, double, double, int) override { return 0; }
    int GetHCZcodeForAge(double &, double, double, int) override { return 0; }
    int GetBMIZcodeForAge(double &, double, double, int) override { return 0; }
    int GetWeightZcodeForHeight(double &, double, double, double, int) override { return 0; }
    double GetPercentileFromZ(double z) override { return 50.0 * std::erfc(-z / std::sqrt(2.0)); }
};

} // namespace

class TestReportBrowser : public QObject
{
    Q_OBJECT
private slots:
    void showsAndPrints_data();
    void showsAndPrints();
    void comparisonsInTheTextsShowWhole_data();
    void comparisonsInTheTextsShowWhole();
};

void TestReportBrowser::showsAndPrints_data()
{
    // 1 is a boy and 0 a girl, passed unchanged to OpenReport.
    QTest::addColumn<int>("sex");
    QTest::newRow("boy") << 1;
    QTest::newRow("girl") << 0;
}

void TestReportBrowser::showsAndPrints()
{
    QFETCH(int, sex);
    // Holds both the page and the PDF and deletes them when it goes out of scope. It is declared
    // first so that it outlives everything that uses the files.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CNormalCalculator calculator;
    _TAGResultdata results;
    // The flags tell which results are present, so a value set without its flag would not count as
    // given.
    results.flags = RESULT_WFA_Z | RESULT_RISK;
    results.wfaZ = 0;
    results.riskPercent = 4;
    CReportCDCObj report(calculator);
    report.SetTemplateFolder(QStringLiteral(NG_TEST_DATA_DIR));
    report.SetPagePath(dir.filePath(QStringLiteral("report.htm")));
    report.SetGrowthValues(70, 175, -1, 90);
    report.SetLabValues(120, 45, 90, 200, 128, 82);
    // The report gets a pointer to the results, which therefore must outlive it; declaring them
    // earlier ensures that.
    report.m_results = &results;
    QCOMPARE(report.OpenReport(sex), 1);
    report.WritePersonalInformation(QString::fromUtf8("Ωμέγα-1"));
    report.WritePersonalDetails(QStringLiteral("40.00 years"), QString(), QString(), QStringLiteral("1984-01-02"),
                                QStringLiteral("2024-01-02"), QString::fromUtf8("日本"), 0, 0);
    // The months must agree with the age text above: 40 years x 12 = 480. They are set before
    // WriteBody, which writes the part of the page that depends on age.
    report.m_months = 480;
    report.WriteBody();
    QVERIFY(report.IsWritten());

    QTextBrowser browser;
    browser.setSource(QUrl::fromLocalFile(report.GetPagePath()));
    // The plain text comes from the parsed page, so tags are gone and the Greek and Japanese
    // letters match only if writing and reading agree on the encoding.
    const QString text = browser.toPlainText();
    QVERIFY(text.contains(QStringLiteral("NovaGauge Pro")));
    QVERIFY(text.contains(QString::fromUtf8("Personal information (ID: Ωμέγα-1)")));
    QVERIFY(text.contains(QString::fromUtf8("Race: 日本")));
    QVERIFY(text.contains(QStringLiteral("Weight-for-age percentile:")));
    QVERIFY(text.contains(QStringLiteral("4%")));

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The painting ends inside this call, so the PDF is complete when it is opened below, although
    // the printer object still exists.
    browser.document()->print(&printer);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The size check rules out an almost empty file, and the four bytes are the signature that
    // opens a PDF. Asking for the size does not move the read position.
    QVERIFY(file.size() > 1000);
    QVERIFY(file.read(4) == "%PDF");
}

void TestReportBrowser::comparisonsInTheTextsShowWhole_data()
{
    QTest::addColumn<int>("standard");
    QTest::addColumn<double>("months");
    QTest::addColumn<double>("bmiZ");
    QTest::addColumn<QStringList>("lines");
    // Standard 1 gives the CDC report and 2 the WHO report. One z-score has to yield both lines of
    // a row, so the page lists bands on either side of the child's value.
    QTest::newRow("CDC child") << 1 << 60.0 << -2.0
                               << QStringList{QStringLiteral("Underweight: BMI-for-Age < 5th percentile."),
                                              QStringLiteral("Overweight: BMI-for-age > 95th percentile.")};
    QTest::newRow("WHO child") << 2 << 60.0 << 1.5
                               << QStringList{QStringLiteral("Wasted: BMI-for-age < 3th percentile."),
                                              QStringLiteral("At risk of overweight: BMI-for-age >85th percentile to "
                                                             "97th percentile.")};
    // At 480 months, which is 40 years, the limit is a plain BMI value and not a percentile,
    // although the standard is still 1.
    QTest::newRow("adult") << 1 << 480.0 << 0.0 << QStringList{QStringLiteral("Underweight: BMI < 18.5.")};
}

// A "<" or ">" in the program's own texts must not make the viewer drop the rest of the line.
void TestReportBrowser::comparisonsInTheTextsShowWhole()
{
    QFETCH(int, standard);
    QFETCH(double, months);
    QFETCH(double, bmiZ);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CNormalCalculator calculator;
    _TAGResultdata results;
    results.flags = RESULT_BMI_Z;
    results.bmiZ = bmiZ;
    // The factory picks the report class from the standard and hands over ownership, hence the
    // smart pointer.
    std::unique_ptr<CReportObj> report(NewReportObj(standard, calculator));
    report->SetTemplateFolder(QStringLiteral(NG_TEST_DATA_DIR));
    report->SetPagePath(dir.filePath(QStringLiteral("report.htm")));
    report->SetGrowthValues(18, 110, -1, -1);
    report->m_results = &results;
    QCOMPARE(report->OpenReport(1), 1);
    report->m_months = months;
    report->WriteBody();
    QVERIFY(report->IsWritten());
    QTextBrowser browser;
    browser.setSource(QUrl::fromLocalFile(report->GetPagePath()));
    const QString text = browser.toPlainText();
    // Stops at the first missing line and prints the whole page text with it, which shows where
    // the line was cut.
    for (const QString &line : lines)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" not in: ") + text));
}

QTEST_MAIN(TestReportBrowser)
#include "tst_report_browser.moc"
