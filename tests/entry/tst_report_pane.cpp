// The entry pane's report road: no page without a current entry, a loaded entry's page
// with the pane's fields (escaped) and the entry's values, and the report's available state.
#include "test_inputwnd_fixture.h"

#include "entry/InputWnd.h"
#include "entry/ReportObj.h"
#include "records/EntermoreDlg.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/MessageSink.h"
#include "shell/SettingsSandbox.h"

#include <QStandardPaths>
#include <QtTest>

#include <memory>

// Fills the report from the entry pane and reads back the HTML file it leaves at the default page
// path. Without a loaded entry no file may appear; with one, the page must carry the pane's and
// the entry's values. Both tests use that same path, so each must remove or overwrite what is
// there before judging it. Each test builds its own settings, database, calculator and sink ahead
// of the pane, so they outlive it.
class TestReportPane : public QObject
{
    Q_OBJECT

private:
    // Reads the file anew on each call. A file that can't be opened gives an empty array, so one
    // check for emptiness covers both cases.
    static QByteArray Page()
    {
        QFile file(CReportObj::DefaultPagePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        // Sends QStandardPaths locations to a test area. It must run before a page path is asked
        // for, because the tests delete and overwrite the page.
        QStandardPaths::setTestModeEnabled(true);
        // Names a records widget so the linker takes the records library's meta-objects on
        // its first pass, while the shell library that they need still follows.
        QVERIFY(CEntermoreDlg::staticMetaObject.className() != nullptr);
    }

    void noEntryLeavesThePage()
    {
        CSettingsSandbox settings;
        CInputTestDatabase data;
        QVERIFY(data.IsReady());
        CFakeInputCalculator calculator;
        CRecordingMessageSink sink;
        // A page left by an earlier run would make the check for a missing file fail.
        QFile::remove(CReportObj::DefaultPagePath());
        CInputWnd pane(data.Db(), calculator, sink, QStringLiteral(NG_TEST_PROGRAM_DIR));
        pane.FillReport(1);
        QVERIFY(!QFile::exists(CReportObj::DefaultPagePath()));
        QCOMPARE(pane.IsReportAvailable(), 0);
    }

    void loadedEntryIsWritten()
    {
        CSettingsSandbox settings;
        CInputTestDatabase data;
        QVERIFY(data.IsReady());
        CFakeInputCalculator calculator;
        CRecordingMessageSink sink;
        CInputWnd pane(data.Db(), calculator, sink, QStringLiteral(NG_TEST_PROGRAM_DIR));

        CPersonItemData person;
        person.m_identifier = QStringLiteral("<id>&1");
        person.m_firstName = QStringLiteral("Ann");
        person.m_lastName = QStringLiteral("<Lee>");
        person.m_birthday = QDate(2015, 1, 10);
        CEntryItemData entry;
        entry.m_testDate = QDate(2024, 1, 10);
        // The age is in days: 9 x 365.25 = 3287.25, in line with the nine years between the two
        // dates.
        entry.m_age = 9 * 365.25;
        entry.m_weight = 30;
        entry.m_height = 132;
        entry.m_hdl = 1.2;
        // 4 is the HDL bit, so the 1.2 above counts as mmol/L and is printed with that unit.
        entry.m_labUnitMask = 4;
        entry.m_results.flags = RESULT_RISK | RESULT_WFA_Z;
        entry.m_results.wfaZ = 0;
        entry.m_results.riskPercent = 3;
        pane.LoadRecord(&entry, &person);

        pane.FillReport(1);
        const QByteArray page = Page();
        QVERIFY(!page.isEmpty());
        QVERIFY(sink.Texts().isEmpty());
        QVERIFY(page.contains("NovaGauge Pro"));
        QVERIFY(page.contains("(ID: &lt;id&gt;&amp;1)"));
        // The last name must not appear in any form; the identifier alone names the person.
        QVERIFY(!page.contains("Lee"));
        QVERIFY(page.contains("30.00 lb") || page.contains("30.00 kg") || page.contains("66.14 lb"));
        QVERIFY(page.contains("1.20 (mmol/L)"));
        QVERIFY(page.contains("Weight-for-age percentile:"));
        QVERIFY(page.contains("3%</font>"));
        QVERIFY(page.contains("<b>CDC standards</b>"));
        QVERIFY(page.endsWith("</body></html>"));
        // FillReport adds this flag to the caller's own entry, so the pane works on the object
        // itself and not on a copy. The entry must stay alive while reports are filled.
        QVERIFY(entry.m_results.Has(RESULT_HEARTRISK_NOTES));
        QCOMPARE(pane.IsReportAvailable(), 1);

        // The argument picks the standard, 1 for CDC and 2 for WHO. The second page replaces the
        // first at the same path.
        pane.FillReport(2);
        QVERIFY(Page().contains("<b>WHO standards</b>"));
    }
};

QTEST_MAIN(TestReportPane)
#include "tst_report_pane.moc"
