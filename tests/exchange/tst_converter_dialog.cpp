// The "Convert database" dialog: browsing, converting with the progress window under the
// source edit, and staying open when the file is refused.
#include "exchange/ConverterDlg.h"

#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/RecordsSchema.h"
#include "shell/MessageSink.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A previous-layout file with one person and two entries, or a file of no layout.
bool WriteSource(const QString &path, bool previousLayout)
{
    // Every later step is joined with "ok &&", so after the first failure no further statement
    // runs and the function returns false.
    bool ok = true;
    {
        // The inner block makes the database handle and the query go out of scope before
        // removeDatabase, which Qt requires; otherwise it warns that the connection is still in
        // use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dialog-fixture"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        if (!previousLayout) {
            ok = ok && q.exec(QStringLiteral("create table notes (x text)"));
        } else {
            QString columns = QStringLiteral("person_id integer, test_date text");
            // Adds 22 columns to the two above, 24 in all, with zhcage at index 21 counted from
            // zero. The insert below gives no column names, so its value list must keep the same
            // length.
            for (int i = 2; i < 24; ++i)
                columns += i == 21 ? QStringLiteral(", zhcage double") : QStringLiteral(", c%1").arg(i);
            ok = ok && q.exec(QStringLiteral("create table datatable (") + columns + QLatin1Char(')'));
            ok = ok && q.exec(QStringLiteral("create table person (personid, fname, lname, birthday, gender, race, "
                                             "smoker, hyper, idtext, age)"));
            QString contact = QStringLiteral("create table contactinfo (personid");
            for (int i = 1; i <= 16; ++i)
                contact += QStringLiteral(", t%1").arg(i);
            ok = ok && q.exec(contact + QLatin1Char(')'));
            ok = ok && q.exec(QStringLiteral("insert into person values (3, 'Ann', 'Lee', '2/1/2010', 0, 'White', 0, 0, 'A', 0)"));
            // The dates carry their own SQL quotes because they are pasted into the statement. Two
            // rows here are what make the conversion report a total of 2.
            for (const char *date : {"'3/1/2010'", "'4/1/2010'"}) {
                QString values = QStringLiteral("3, ") + QLatin1String(date);
                for (int i = 2; i < 24; ++i)
                    values += QStringLiteral(", 1");
                ok = ok && q.exec(QStringLiteral("insert into datatable values (") + values + QLatin1Char(')'));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dialog-fixture"));
    return ok;
}
} // namespace

class TestConverterDialog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. The directory and the sink
    // are shared between them, so every run takes a new file number and clears the old messages.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_database = std::make_unique<CHybridDatabase>();
        const QString path = m_dir.filePath(QStringLiteral("records-%1.db").arg(++m_count));
        QVERIFY(CreateDatabaseFile(path, QStringLiteral(NG_TEST_DATA_DIR "schema.sql")));
        m_database->m_bUseDao = 1;
        QVERIFY(m_database->Open(path));
        m_sink.Clear();
    }

    void startsEmptyWithThePreviousLayoutChosen()
    {
        CConverterDlg dialog(*m_database, m_sink);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Convert database"));
        QVERIFY(dialog.SourceEdit()->text().isEmpty());
        QVERIFY(dialog.PreviousLayoutRadio()->isChecked());
        QVERIFY(dialog.ConvertButton()->isDefault());
        QVERIFY(dialog.ProgressThread().IsRunning());
        // The progress thread already runs once the dialog is constructed, but its window stays
        // hidden until there is progress to show.
        QVERIFY(!dialog.ProgressThread().GetProgressWnd()->isVisible());
    }

    void convert_data()
    {
        QTest::addColumn<bool>("previousLayout");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("previous layout converts and closes") << true << true << QString();
        QTest::newRow("no layout stays open") << false << false << QStringLiteral("Invalid database!");
    }
    void convert()
    {
        QFETCH(bool, previousLayout);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        const QString source = m_dir.filePath(QStringLiteral("source-%1.db").arg(m_count));
        QVERIFY(WriteSource(source, previousLayout));

        CConverterDlg dialog(*m_database, m_sink);
        // Replaces the file picker, which would otherwise wait for a user when Browse is clicked.
        dialog.m_askOpenFile = [&] { return source; };
        // Picks the wrong layout on purpose for the accepted case; the check further down that the
        // other radio is set proves that the file decides, not the choice.
        dialog.CurrentLayoutRadio()->setChecked(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Browse..."))
                button->click();
        QCOMPARE(dialog.SourceEdit()->text(), source);

        // The progress window stands under the source edit while the rows go in.
        std::vector<std::pair<int, int>> steps;
        bool shownWhereExpected = true;
        // Keeps the dialog's own handler before it is replaced, so the wrapper can record a step
        // and still pass it on.
        auto forward = dialog.State().m_progress;
        dialog.State().m_progress = [&](int done, int total) {
            CWProgressDlg *window = dialog.ProgressThread().GetProgressWnd();
            // Looked at before the step is forwarded, so the window must already be visible and in
            // place at the first report. One bad step leaves the flag false for good.
            shownWhereExpected = shownWhereExpected && window && window->isVisible()
                                 && window->geometry() == dialog.ProgressRect();
            steps.emplace_back(done, total);
            forward(done, total);
        };
        dialog.ConvertButton()->click();

        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(dialog.isVisible(), !accepted);
        // Last() is asked only when the sink holds something; an empty expected message stands for
        // no message at all.
        QCOMPARE(m_sink.Texts().isEmpty() ? QString() : m_sink.Last(), message);
        if (accepted) {
            // Also gives the flag below its meaning, since it starts as true and would pass if no
            // step had been reported.
            QCOMPARE(steps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
            QVERIFY(shownWhereExpected);
            // The radios show what the file turned out to be.
            QVERIFY(dialog.PreviousLayoutRadio()->isChecked());
            CHybridRecordset rs(m_database.get());
            rs.Open(QStringLiteral("select count(*) from records where personid = 3"));
            QCOMPARE(rs.GetLong(0), 2L);
            QVERIFY(!dialog.ProgressThread().IsRunning()); // ended with the dialog
        } else {
            QVERIFY(steps.empty());
            QVERIFY(dialog.ProgressThread().IsRunning());
            QVERIFY(!dialog.ProgressThread().GetProgressWnd()->isVisible());
            // A next id of 0 shows that the refused file left no person behind in the database.
            QCOMPARE(NextPersonId(*m_database), 0L);
        }
    }

private:
    // Declared before the database so that it is destroyed after it: the file is closed before its
    // directory is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<CHybridDatabase> m_database;
    CRecordingMessageSink m_sink;
    int m_count = 0;
};

QTEST_MAIN(TestConverterDialog)
#include "tst_converter_dialog.moc"
