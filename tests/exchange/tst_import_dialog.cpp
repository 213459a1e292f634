// The "Import excel data" dialog over its state: what it shows when it opens, the browse,
// sheet and definition buttons, the unit controls, and the Import button with its progress
// window, its cancel and its ending.
#include "helper_import_workbooks.h"
#include "import_test_database.h"

#include "exchange/ImportExcDlg.h"
#include "records/HybridRecordset.h"
#include "shell/MessageSink.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// Visits stands first in the book although Addresses sorts before it, so the tests can tell a
// sorted sheet list from one in file order. The weights carry the n: prefix to become numeric
// cells; the rest are texts.
const char kTwoSheets[] = "@sheet Visits\n"
                          "ID\tFirst Name\tLast Name\tWeight\n"
                          "A1\tAnn\tLee\tn:20.5\n"
                          "A2\tBob\tRay\tn:30\n"
                          "A3\tCleo\tPark\tn:40\n"
                          "@sheet Addresses\n"
                          "Street\tCity\n"
                          "Elm Street\tOslo\n";

// The table name is pasted into the statement because SQL cannot bind a name as a parameter, so
// pass literals. count(*) yields a row even for an empty table, and GetLong then reads 0.
long Count(CHybridDatabase &db, const char *table)
{
    CHybridRecordset rs(&db);
    rs.Open(QStringLiteral("select count(*) from ") + QLatin1String(table));
    return rs.GetLong(0);
}

} // namespace

// The tests share a database, renewed by init, and the message sink. Every test that needs a
// dialog makes it as a local, so it is gone before cleanup drops the database it refers to.
class TestImportDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithSheetsPreviewUnitsAndLabels();
    void sheetChangeMapsTheNewHeaders();
    void browseListsTheChosenWorkbook();
    void unitControlsSetTheFlags();
    void definitionsAreSavedAndLoaded();
    void importEndsTheDialog();
    void failedImportKeepsTheDialogOpen();
    void cancelRollsBackAndKeepsTheDialogOpen();
    void filtersOfferBothWorkbookKinds();

private:
    QString Workbook(const char *text, const char *name = "book.xlsx");

    std::unique_ptr<CImportSqliteDatabase> m_database;
    CRecordingMessageSink m_sink;
};

// The sink outlives the single test and is compared as a whole list, so a message left from an
// earlier test would break the next one.
void TestImportDialog::init()
{
    m_database = std::make_unique<CImportSqliteDatabase>();
    QVERIFY2(m_database->m_ready, qPrintable(m_database->m_error));
    m_sink.Clear();
}

void TestImportDialog::cleanup()
{
    m_database.reset();
}

// Writes the book into the database's folder and returns the path even when writing fails. The
// failure is then just a warning, and the calling test fails later at its own checks. Two calls
// with the default name in one test would use the same file.
QString TestImportDialog::Workbook(const char *text, const char *name)
{
    const QString path = m_database->m_dir.filePath(QLatin1String(name));
    QString error;
    if (!WriteTestXlsx(ParseTestBook(QString::fromUtf8(text)), path, error))
        qWarning("%s", qPrintable(error));
    return path;
}

void TestImportDialog::opensWithSheetsPreviewUnitsAndLabels()
{
    // Ids 0 and 9 are the first and tenth custom fields. The second has no row, so it shows the
    // default "Field2:" below.
    m_database->m_db.ExecuteSQL(QStringLiteral("insert into FieldDes (field_id, des) values (0, 'Allergy:')"));
    m_database->m_db.ExecuteSQL(QStringLiteral("insert into FieldDes (field_id, des) values (9, 'Ward:')"));
    CImportExcDlg dialog(m_database->m_db, m_sink);
    dialog.State().m_strPath = Workbook(kTwoSheets);
    // show alone has to initialise the dialog; OnInitDialog is not called here. The path must be
    // set by then, because the sheets are listed during initialisation.
    dialog.show();
    QVERIFY(dialog.IsInitialised());
    QCOMPARE(m_sink.Texts(), QStringList());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Import excel data"));
    QCOMPARE(dialog.PathEdit()->text(), dialog.State().m_strPath);

    // The sheet list is sorted; the first sheet is shown.
    QCOMPARE(dialog.SheetCombo()->count(), 2);
    QCOMPARE(dialog.SheetCombo()->itemText(0), QStringLiteral("Addresses"));
    QCOMPARE(dialog.SheetCombo()->currentText(), QStringLiteral("Addresses"));
    QCOMPARE(dialog.Preview()->columnCount(), 2);
    // The number in the heading is the one-based column, the same number that the field boxes
    // hold.
    QCOMPARE(dialog.Preview()->horizontalHeaderItem(0)->text(), QStringLiteral("Street (1)"));
    QCOMPARE(dialog.Preview()->horizontalHeader()->sectionSize(0), 80);
    // The sheet's first row went into the headings, so preview row 0 is the first data row, Elm
    // Street and Oslo.
    QCOMPARE(dialog.Preview()->item(0, 1)->text(), QStringLiteral("Oslo"));

    QVERIFY(dialog.CentimeterRadio()->isChecked());
    QVERIFY(dialog.KilogramRadio()->isChecked());
    QCOMPARE(dialog.AgeUnitCombo()->currentText(), QStringLiteral("Year(s)"));
    QCOMPARE(dialog.AgeUnitCombo()->count(), 3);
    for (int list = 0; list < CImportExcState::kLabLists; ++list)
        QCOMPARE(dialog.LabUnitCombo(list)->currentText(), QStringLiteral("mg/dL"));
    QCOMPARE(dialog.MaleEdit()->text(), QStringLiteral("M"));

    QCOMPARE(dialog.FieldLabel(ImportField::Custom1)->text(), QStringLiteral("Allergy:"));
    QCOMPARE(dialog.FieldLabel(ImportField::Custom1 + 1)->text(), QStringLiteral("Field2:"));
    QCOMPARE(dialog.FieldLabel(ImportField::Custom10)->text(), QStringLiteral("Ward:"));
    QCOMPARE(dialog.FieldLabel(ImportField::Smoker)->text(), QStringLiteral("*Smoker:"));
    QVERIFY(dialog.ProgressWindow());
    QVERIFY(!dialog.ProgressWindow()->isVisible());
}

void TestImportDialog::sheetChangeMapsTheNewHeaders()
{
    CImportExcDlg dialog(m_database->m_db, m_sink);
    dialog.State().m_strPath = Workbook(kTwoSheets);
    // Called directly, because this test needs the filled controls but no window on screen.
    dialog.OnInitDialog();
    // A mapping typed for the Addresses sheet, which must not survive the change of sheet.
    dialog.FieldEdit(ImportField::Age)->setText(QStringLiteral("2"));
    // Changing the index is the user's action here: it reloads the preview and maps the headings
    // without a further call.
    dialog.SheetCombo()->setCurrentIndex(dialog.SheetCombo()->findText(QStringLiteral("Visits")));
    QCOMPARE(dialog.Preview()->columnCount(), 4);
    QCOMPARE(dialog.Preview()->rowCount(), 3);
    // The numeric cell 20.5 is previewed with three decimals.
    QCOMPARE(dialog.Preview()->item(0, 3)->text(), QStringLiteral("20.500"));
    // The boxes count columns from 1, so the ID heading in preview column 0 becomes 1 and Weight
    // in column 3 becomes 4.
    QCOMPARE(dialog.FieldEdit(ImportField::PersonId)->text(), QStringLiteral("1"));
    QCOMPARE(dialog.FieldEdit(ImportField::FirstName)->text(), QStringLiteral("2"));
    QCOMPARE(dialog.FieldEdit(ImportField::LastName)->text(), QStringLiteral("3"));
    QCOMPARE(dialog.FieldEdit(ImportField::Weight)->text(), QStringLiteral("4"));
    // Visits has no age heading, so the typed 2 is erased. If it stayed, Age would point at the
    // first names.
    QCOMPARE(dialog.FieldEdit(ImportField::Age)->text(), QString());
}

void TestImportDialog::browseListsTheChosenWorkbook()
{
    CImportExcDlg dialog(m_database->m_db, m_sink);
    dialog.OnInitDialog();
    QCOMPARE(dialog.SheetCombo()->count(), 0);
    QStringList asked;
    QString answer;
    // The lambda reads answer by reference, so assigning to that variable changes what the next
    // browse returns. It starts empty, which is the cancelled case.
    dialog.m_askOpenFile = [&](const QString &filter, const QString &) {
        asked.append(filter);
        return answer;
    };
    dialog.OnBrowse(); // cancelled
    QCOMPARE(dialog.SheetCombo()->count(), 0);
    answer = Workbook(kTwoSheets, "other.xlsx");
    dialog.OnBrowse();
    QCOMPARE(asked.first(), CImportExcDlg::WorkbookFilter());
    QCOMPARE(dialog.PathEdit()->text(), answer);
    QCOMPARE(dialog.SheetCombo()->count(), 2);
    QCOMPARE(dialog.Preview()->columnCount(), 2);
    // A file that is no workbook is said so, and leaves nothing to import.
    answer = m_database->m_dir.filePath(QStringLiteral("records.db"));
    dialog.OnBrowse();
    QCOMPARE(m_sink.Last(), CWorkbook::NotAWorkbookMessage());
    // The sheets and preview of the previous workbook have to go as well, otherwise they would
    // remain on show beside a path they do not belong to.
    QCOMPARE(dialog.SheetCombo()->count(), 0);
    QCOMPARE(dialog.Preview()->columnCount(), 0);
}

void TestImportDialog::unitControlsSetTheFlags()
{
    CImportExcDlg dialog(m_database->m_db, m_sink);
    dialog.OnInitDialog();
    dialog.InchRadio()->click();
    dialog.PoundRadio()->click();
    // Radio clicks reach the state at once, whereas the combos below are compared after
    // ControlsToState.
    QCOMPARE(dialog.State().m_nLengthUnit, 1);
    QCOMPARE(dialog.State().m_nWeightUnit, 1);
    dialog.CentimeterRadio()->click();
    QCOMPARE(dialog.State().m_nLengthUnit, 0);
    dialog.AgeUnitCombo()->setCurrentIndex(dialog.AgeUnitCombo()->findText(QStringLiteral("Month(s)")));
    dialog.LabUnitCombo(CImportExcState::LabGlucose)->setCurrentIndex(1);
    dialog.LabUnitCombo(CImportExcState::LabTriglycerides)->setCurrentIndex(1);
    dialog.ControlsToState();
    QCOMPARE(dialog.State().GetAgeUnit(), 2);
    // The two lists switched to mmol/L contribute the bits 8 and 1. The lists left at mg/dL add 0,
    // giving 9.
    QCOMPARE(dialog.State().GetLabUnitMask(), 9);
}

void TestImportDialog::definitionsAreSavedAndLoaded()
{
    CImportExcDlg dialog(m_database->m_db, m_sink);
    dialog.State().m_strPath = Workbook(kTwoSheets);
    dialog.OnInitDialog();
    // Opening may already have mapped headings of the first sheet. Emptying every box leaves
    // exactly the three fields set below for the saved file.
    for (int field = 0; field < CImportExcState::kFields; ++field)
        dialog.FieldEdit(field)->clear();
    dialog.FieldEdit(ImportField::FirstName)->setText(QStringLiteral("2"));
    dialog.FieldEdit(ImportField::LastName)->setText(QStringLiteral("3"));
    // Column 5 exists in neither sheet; saving writes the number as typed, without checking it
    // against the workbook.
    dialog.FieldEdit(ImportField::Weight)->setText(QStringLiteral("5"));
    const QString path = m_database->m_dir.filePath(QStringLiteral("visits.def"));
    QStringList filters;
    dialog.m_askSaveFile = [&](const QString &filter, const QString &extension) {
        filters.append(filter + QLatin1Char('|') + extension);
        return path;
    };
    dialog.OnSaveDefinitions();
    QCOMPARE(filters, QStringList{CImportExcDlg::DefinitionFilter() + QStringLiteral("|def")});
    // Fields with an empty box get no line, while the row, the male code and both units are
    // written even at their defaults. The comparison is bytewise, so each line end must be two
    // carriage returns and a line feed.
    QCOMPARE(ReadFileBytes(path), QByteArray("novagaugeprodefinitions\r\r\nfname=2\r\r\nlname=3\r\r\nszwt=5\r\r\n"
                                             "row=1\r\r\nmale=M\r\r\nuwt=0\r\r\nlen=0\r\r\n"));

    // This file differs from a saved one: plain line feeds, no break after the last line, and len
    // before uwt. The loader has to accept all three.
    WriteFileBytes(path, "novagaugeprodefinitions\nszf10=12\nmale=F\nlen=1\nuwt=1");
    dialog.m_askOpenFile = [&](const QString &, const QString &) { return path; };
    dialog.OnImportDefinitions();
    QCOMPARE(dialog.FieldEdit(ImportField::Custom10)->text(), QStringLiteral("12"));
    // FirstName held 2 and has no line in the file, so loading must clear it, not merge the file
    // into the old mapping.
    QCOMPARE(dialog.FieldEdit(ImportField::FirstName)->text(), QString());
    QCOMPARE(dialog.MaleEdit()->text(), QStringLiteral("F"));
    QVERIFY(dialog.InchRadio()->isChecked());
    QVERIFY(dialog.PoundRadio()->isChecked());
}

void TestImportDialog::importEndsTheDialog()
{
    CImportExcDlg dialog(m_database->m_db, m_sink);
    dialog.State().m_strPath = Workbook(kTwoSheets);
    dialog.show();
    dialog.SheetCombo()->setCurrentIndex(dialog.SheetCombo()->findText(QStringLiteral("Visits")));
    // Pounds make the import convert, so the stored weight shows that the unit choice was used.
    dialog.PoundRadio()->click();
    bool progressShown = false;
    QRect progressRect;
    // The position is taken inside the callback because the progress window is hidden again once
    // the import returns.
    dialog.m_onProgress = [&](int, int) {
        progressShown = dialog.ProgressWindow()->isVisible();
        progressRect = dialog.ProgressWindow()->geometry();
    };
    QTest::mouseClick(dialog.ImportButton(), Qt::LeftButton);
    QCOMPARE(m_sink.Texts(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(progressShown);
    // Over the dialog, from 20 pixels in to 20 pixels left of the Import button.
    const QPoint button = dialog.ImportButton()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(progressRect.left(), dialog.mapToGlobal(QPoint(20, 0)).x());
    // QRect::right() is the last column inside the rectangle. With the button at x 500 it is 479,
    // leaving columns 480 to 499, 20 pixels, free between them.
    QCOMPARE(progressRect.right(), button.x() - 21);
    QCOMPARE(progressRect.top(), button.y());
    QVERIFY(!dialog.ProgressWindow()->isVisible());
    QCOMPARE(Count(m_database->m_db, "persons"), 3L);
    CHybridRecordset rs(&m_database->m_db);
    // Numbering starts at 0 in the empty database, so person 0 is Ann from the first data row.
    rs.Open(QStringLiteral("select weight from records where personid = 0"));
    // 20.5 pounds become about 9.2986 kg. QCOMPARE allows doubles a tiny relative difference, so
    // rounding does not fail it.
    QCOMPARE(rs.GetDouble(0), 20.5 * 0.453592);
}

void TestImportDialog::failedImportKeepsTheDialogOpen()
{
    CImportExcDlg dialog(m_database->m_db, m_sink);
    dialog.State().m_strPath = Workbook(kTwoSheets);
    dialog.show();
    dialog.SheetCombo()->setCurrentIndex(dialog.SheetCombo()->findText(QStringLiteral("Visits")));
    // Column 2 holds first names, so the very first data row fails. The message says row 2 because
    // it counts the heading as row 1.
    dialog.FieldEdit(ImportField::Weight)->setText(QStringLiteral("2")); // the first names
    dialog.OnImport();
    QCOMPARE(m_sink.Texts(),
             QStringList{QStringLiteral("Nothing was imported. Row 2, Weight: \"Ann\" is a text, not a number.")});
    QVERIFY(dialog.isVisible());
    // Zero is also the value of QDialog::Rejected, so it is the visibility check above that shows
    // the dialog has not closed.
    QCOMPARE(dialog.result(), 0);
    QVERIFY(dialog.ImportButton()->isEnabled());
    QCOMPARE(dialog.CloseButton()->text(), QStringLiteral("Close"));
    QCOMPARE(Count(m_database->m_db, "persons"), 0L);
    // The user puts it right and imports.
    dialog.FieldEdit(ImportField::Weight)->setText(QStringLiteral("4"));
    // The earlier error would otherwise still be in the list that is compared after the second
    // attempt.
    m_sink.Clear();
    dialog.OnImport();
    QCOMPARE(m_sink.Texts(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Count(m_database->m_db, "persons"), 3L);
}

void TestImportDialog::cancelRollsBackAndKeepsTheDialogOpen()
{
    CImportExcDlg dialog(m_database->m_db, m_sink);
    dialog.State().m_strPath = Workbook(kTwoSheets);
    dialog.show();
    dialog.SheetCombo()->setCurrentIndex(dialog.SheetCombo()->findText(QStringLiteral("Visits")));
    // Both values start out wrong for the checks below, so the test also fails if the callback
    // never reaches 2.
    QString closeText;
    bool restEnabled = true;
    dialog.m_onProgress = [&](int done, int) {
        if (done == 2) {
            closeText = dialog.CloseButton()->text();
            // False requires both controls to be disabled; either one left enabled keeps it true.
            restEnabled = dialog.ImportButton()->isEnabled() || dialog.SheetCombo()->isEnabled();
            // The click arrives while OnImport is still running, so it can only request the stop.
            // OnImport then rolls back and reports before it returns.
            dialog.CloseButton()->click(); // the Cancel beside the progress window
        }
    };
    dialog.OnImport();
    QCOMPARE(closeText, QStringLiteral("Cancel"));
    QVERIFY(!restEnabled);
    QCOMPARE(m_sink.Texts(), QStringList{QStringLiteral("The import was cancelled; nothing was imported.")});
    QVERIFY(dialog.isVisible());
    QCOMPARE(Count(m_database->m_db, "persons"), 0L);
    // Both tables are counted, since a rollback that missed one would leave people without visits
    // or visits without people.
    QCOMPARE(Count(m_database->m_db, "records"), 0L);
    // After the cancelled import the same button is Close again, and this time it ends the dialog
    // as rejected.
    dialog.CloseButton()->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestImportDialog::filtersOfferBothWorkbookKinds()
{
    QVERIFY(CImportExcDlg::WorkbookFilter().contains(QStringLiteral("*.xlsx")));
    // The closing bracket is part of the search because "*.xls" alone would also be found inside
    // "*.xlsx" and prove nothing.
    QVERIFY(CImportExcDlg::WorkbookFilter().contains(QStringLiteral("*.xls)")));
    QCOMPARE(CImportExcDlg::DefinitionFilter(), QStringLiteral("Definition Files (*.def);;All Files (*.*)"));
}

QTEST_MAIN(TestImportDialog)
#include "tst_import_dialog.moc"
