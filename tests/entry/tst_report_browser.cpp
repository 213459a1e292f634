// The written report shows in a QTextBrowser and prints to PDF, with the program's own
// head template and a non-Latin name intact.
#include "entry/ReportCDCObj.h"
#include "entry/evaluation/ZScoreSource.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

namespace {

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
};

void TestReportBrowser::showsAndPrints_data()
{
    QTest::addColumn<int>("sex");
    QTest::newRow("boy") << 1;
    QTest::newRow("girl") << 0;
}

void TestReportBrowser::showsAndPrints()
{
    QFETCH(int, sex);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CNormalCalculator calculator;
    _TAGResultdata results;
    results.flags = RESULT_WFA_Z | RESULT_RISK;
    results.wfaZ = 0;
    results.riskPercent = 4;
    CReportCDCObj report(calculator);
    report.SetTemplateFolder(QStringLiteral(NG_TEST_DATA_DIR));
    report.SetPagePath(dir.filePath(QStringLiteral("report.htm")));
    report.SetGrowthValues(70, 175, -1, 90);
    report.SetLabValues(120, 45, 90, 200, 128, 82);
    report.m_results = &results;
    QCOMPARE(report.OpenReport(sex), 1);
    report.WritePersonalInformation(QString::fromUtf8("Ωμέγα-1"));
    report.WritePersonalDetails(QStringLiteral("40.00 years"), QString(), QString(), QStringLiteral("1984-01-02"),
                                QStringLiteral("2024-01-02"), QString::fromUtf8("日本"), 0, 0);
    report.m_months = 480;
    report.WriteBody();
    QVERIFY(report.IsWritten());

    QTextBrowser browser;
    browser.setSource(QUrl::fromLocalFile(report.GetPagePath()));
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
    browser.document()->print(&printer);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.size() > 1000);
    QVERIFY(file.read(4) == "%PDF");
}

QTEST_MAIN(TestReportBrowser)
#include "tst_report_browser.moc"
