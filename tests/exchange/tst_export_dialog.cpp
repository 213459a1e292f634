// The "Export data" dialog over its state: what it shows when it opens, Check All, the
// browse button, the controls' values, and the Export button with its progress window, the
// filter messages to its owner view and the opener of the written workbook.
#include "FakeFilterView.h"
#include "helper_import_workbooks.h"
#include "import_test_database.h"

#include "exchange/ExportDlg.h"
#include "exchange/Workbook.h"
#include "records/FieldLabels.h"
#include "records/HybridDatabase.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"

#include "GeneralCalculateObj.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Joins label and item data into one string, so a single list comparison checks wording, stored
// code and row order together: the text "CDC Standard" with data 1 gives "CDC Standard=1".
QStringList ComboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
    return texts;
}

} // namespace

// The dialog and its database are built anew for each test, while the calculator, the sink and the
// list of opened paths are plain members that outlast a test. init therefore resets those by hand,
// otherwise messages or a chart type from one test would reach the next.
class TestExportDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithColumnsListsAndUnits();
    void checkAllAndBrowse();
    void controlsSetTheState();
    void exportWritesOpensAndStaysOpen();

private:
    // Declared before m_dialog, which is built over the connection in here, so that member
    // destruction also takes the dialog down first.
    std::unique_ptr<CImportSqliteDatabase> m_database;
    CGeneralCalculateObj m_calculator;
    CRecordingMessageSink m_sink;
    std::unique_ptr<CExportDlg> m_dialog;
    // Paths handed to the workbook opener, recorded in place of starting a program.
    QStringList m_opened;
};

// The order matters: the rows and the chart type must be in place before the dialog reads them in
// OnInitDialog. A failed database check returns at once, leaving no dialog built.
void TestExportDialog::init()
{
    m_database = std::make_unique<CImportSqliteDatabase>();
    QVERIFY2(m_database->m_ready, qPrintable(m_database->m_error));
    CHybridDatabase &db = m_database->m_db;
    // Id 9 is the tenth custom field, counted from 0. The other nine have no row and keep their
    // default names, such as "Field1".
    db.ExecuteSQL(QStringLiteral("insert into FieldDes (field_id, des) values (9, 'Clinic')"));
    db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, gender) "
                                 "values (1, 'A1', 'Ann', 'Lee', 2)"));
    // Ages 400, 401 and 402 belong to entries 0, 1 and 2, so an exported age tells which entry was
    // written.
    for (int entry = 0; entry < 3; ++entry)
        db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, age, height, weight) "
                                     "values (1, ?, ?, 80, 12)"),
                      {entry, 400 + entry});
    m_calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    m_calculator.SetChartType(CGeneralCalculateObj::kWHOCanada);
    m_sink.Clear();
    m_opened.clear();
    m_dialog = std::make_unique<CExportDlg>(db, m_calculator, m_sink);
    // Set ahead of OnInitDialog, because opening copies the state's path into the edit box.
    m_dialog->State().m_strPath = m_database->m_dir.filePath(QStringLiteral("export.xlsx"));
    m_dialog->OnInitDialog();
    m_dialog->State().m_openWorkbook = [this](const QString &path) { m_opened << path; };
}

void TestExportDialog::cleanup()
{
    // The dialog goes first, since it was constructed with a reference into the database object.
    m_dialog.reset();
    m_database.reset();
}

void TestExportDialog::opensWithColumnsListsAndUnits()
{
    CExportDlg &d = *m_dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Export data"));
    QCOMPARE(d.PathEdit()->text(), d.State().m_strPath);
    QTreeWidget *list = d.CheckList();
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Field Name"));
    QCOMPARE(list->topLevelItemCount(), CExportDlgState::kColumns);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("ID"));
    QCOMPARE(list->topLevelItem(ExportColumn::Custom1)->text(0), QStringLiteral("Field1"));
    QCOMPARE(list->topLevelItem(ExportColumn::Custom10)->text(0), QStringLiteral("Clinic"));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        QCOMPARE(list->topLevelItem(i)->checkState(0), Qt::Unchecked);

    // The rows follow the text, not the code, which is why the codes run 1, 5, 4, 2, 3.
    QCOMPARE(ComboTexts(d.StandardCombo()),
             QStringList({"CDC Standard=1", "Charts for Achondroplasia=5", "Charts for Down Syndrome=4",
                          "WHO Standard=2", "WHO Standard(CANADA)=3"}));
    // The standard the program uses now is preselected.
    QCOMPARE(d.StandardCombo()->currentData().toInt(), 3);
    QCOMPARE(ComboTexts(d.AgeUnitCombo()), QStringList({"Day(s)=1", "Month(s)=2", "Year(s)=3"}));
    QCOMPARE(d.AgeUnitCombo()->currentText(), QStringLiteral("Year(s)"));
    // The mmol/L codes are distinct powers of two and mg/dL is 0, so the choices of the four lists
    // combine into one mask without clashing.
    const int bits[CExportDlgState::kLabLists] = {8, 2, 4, 1};
    for (int lab = 0; lab < CExportDlgState::kLabLists; ++lab) {
        QCOMPARE(ComboTexts(d.LabUnitCombo(lab)), QStringList({"mg/dL=0", QStringLiteral("mmol/L=%1").arg(bits[lab])}));
        QCOMPARE(d.LabUnitCombo(lab)->currentText(), QStringLiteral("mg/dL"));
    }
    QVERIFY(d.InchRadio()->isChecked());
    QVERIFY(d.PoundRadio()->isChecked());
    QVERIFY(d.AllRecordsRadio()->isChecked());
    QVERIFY(!d.ExportDeleteButton()->isEnabled());
    QVERIFY(d.ExportButton()->isEnabled());
    QVERIFY(d.ProgressWindow() != nullptr);
    QVERIFY(!d.ProgressWindow()->isVisible());
}

void TestExportDialog::checkAllAndBrowse()
{
    CExportDlg &d = *m_dialog;
    // One row is ticked beforehand, so a button that merely inverted every row would leave this
    // one unchecked and fail.
    d.CheckList()->topLevelItem(3)->setCheckState(0, Qt::Checked);
    d.CheckAllButton()->click();
    for (int i = 0; i < d.CheckList()->topLevelItemCount(); ++i)
        QCOMPARE(d.CheckList()->topLevelItem(i)->checkState(0), Qt::Checked);
    // ControlsToState is not called here, so the ticks must have reached the state through the
    // click itself.
    QCOMPARE(d.State().BuildCheckedColumnList().size(), CExportDlgState::kColumns);

    QStringList asked;
    const QString chosen = m_database->m_dir.filePath(QStringLiteral("chosen.xlsx"));
    d.m_askSaveFile = [&](const QString &filter, const QString &extension) {
        asked << filter << extension;
        return chosen;
    };
    // The cast gives null if control 1016 is missing or is no push button, so it is checked before
    // the click.
    auto *browse = qobject_cast<QPushButton *>(FindControl(&d, 1016));
    QVERIFY(browse);
    browse->click();
    QCOMPARE(asked, QStringList({"Excel Files (*.xlsx)", "xlsx"}));
    QCOMPARE(d.PathEdit()->text(), chosen);
    QCOMPARE(d.State().m_strPath, chosen);
    // A cancelled browse keeps the path.
    d.m_askSaveFile = [](const QString &, const QString &) { return QString(); };
    // The empty answer stands for a cancel.
    browse->click();
    QCOMPARE(d.PathEdit()->text(), chosen);
}

// The radio buttons are checked against the state right after their clicks. The combos and the
// ticks are compared after ControlsToState has collected them.
void TestExportDialog::controlsSetTheState()
{
    CExportDlg &d = *m_dialog;
    d.CentimeterRadio()->click();
    d.KilogramRadio()->click();
    d.FilterRadio()->click();
    QCOMPARE(d.State().m_nLengthUnit, 0);
    QCOMPARE(d.State().m_nWeightUnit, 0);
    QCOMPARE(d.State().m_nDataSource, 1);
    // Looked up by code, because WHO Standard has code 2 but sits in row 3 of the sorted list.
    d.StandardCombo()->setCurrentIndex(d.StandardCombo()->findData(2));
    d.AgeUnitCombo()->setCurrentIndex(0);
    d.LabUnitCombo(CExportDlgState::LabHdl)->setCurrentIndex(1);
    d.LabUnitCombo(CExportDlgState::LabGlucose)->setCurrentIndex(1);
    d.CheckList()->topLevelItem(7)->setCheckState(0, Qt::Checked);
    d.ControlsToState();
    QCOMPARE(d.State().m_nStandard, 2);
    QCOMPARE(d.State().m_nAgeUnit, 1);
    QCOMPARE(d.State().GetLabUnitMask(), 4 | 8);
    QCOMPARE(d.State().BuildCheckedColumnList(), QStringList{QStringLiteral("Age")});
    d.InchRadio()->click();
    QCOMPARE(d.State().m_nLengthUnit, 1);
    // The opposite direction: the length unit 1 and data source 1 held in the state must select
    // Inch and Filter again.
    d.StateToControls();
    QVERIFY(d.InchRadio()->isChecked());
    QVERIFY(d.FilterRadio()->isChecked());
}

void TestExportDialog::exportWritesOpensAndStaysOpen()
{
    CExportDlg &d = *m_dialog;
    CFakeFilterView view;
    view.m_inFilter = {{1, 1}}; // only person 1's entry 1
    d.SetOwnerView(&view);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.CheckList()->topLevelItem(ExportColumn::Id)->setCheckState(0, Qt::Checked);
    d.CheckList()->topLevelItem(ExportColumn::Age)->setCheckState(0, Qt::Checked);
    // Day(s) makes the stored age come out unconverted, 401 as "401.00".
    d.AgeUnitCombo()->setCurrentIndex(0);
    d.FilterRadio()->click();
    // The progress window is up while rows are staged.
    bool progressShown = false;
    // The flag is sticky: one call with the window visible sets it and later calls cannot clear
    // it.
    d.State().m_progress = [&](int, int) { progressShown = progressShown || d.ProgressWindow()->isVisible(); };
    d.ExportButton()->click();
    QVERIFY2(m_sink.Texts().isEmpty(), qPrintable(m_sink.Last()));
    QVERIFY(progressShown);
    QVERIFY(!d.ProgressWindow()->isVisible());
    // The view is asked with 0 and then 1 and no further, although the person has three entries.
    QCOMPARE(view.m_lookups, QList<LPARAM>({0, 1}));
    QCOMPARE(m_opened, QStringList{d.State().m_strPath});
    QVERIFY(d.isVisible());
    QVERIFY(d.ExportButton()->isEnabled());

    QString error;
    std::unique_ptr<CWorkbook> book = CWorkbook::Open(d.State().m_strPath, error);
    QVERIFY2(book, qPrintable(error));
    CWorksheet sheet;
    QVERIFY2(book->ReadSheet(QStringLiteral("Sheet1"), sheet, error), qPrintable(error));
    // The header and the one entry that passes the filter; all three entries would give four rows.
    QCOMPARE(sheet.RowCount(), 2);
    // Age is row 7 of the check list but column 1 of the sheet, as unchecked columns leave no gap.
    QCOMPARE(sheet.Cell(0, 1).text, QStringLiteral("Age"));
    QCOMPARE(sheet.Cell(1, 0).text, QStringLiteral("A1"));
    QCOMPARE(sheet.Cell(1, 1).text, QStringLiteral("401.00"));
    // Exporting must leave the program's own chart standard as it was.
    QCOMPARE(m_calculator.GetChartType(), CGeneralCalculateObj::kWHOCanada);
}

QTEST_MAIN(TestExportDialog)
#include "tst_export_dialog.moc"
