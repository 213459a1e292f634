// The result table: row texts, the copied, saved and printed text, and its context menu.
#include "shell/ZovTableListCtrl.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Answers the list's dialogs and menu without showing them.
class CTestTable : public CZovTableListCtrl
{
public:
    // Left empty, it stands for a cancelled save dialog.
    QString saveAnswer;
    QString pdfPath;          // empty: the print dialog is cancelled
    // The command the menu reports as chosen; 0 means nothing was picked.
    int menuAnswer = 0;
    QStringList menuEnabled;  // "text=1/0" of the last tracked menu
    QPoint menuPos;
    int printAsks = 0;

protected:
    QString AskSaveFileName() override { return saveAnswer; }
    bool AskPrinter(QPrinter &printer) override
    {
        // Counted before the cancel check, so a cancelled dialog is counted as well.
        ++printAsks;
        if (pdfPath.isEmpty())
            return false;
        // Sends the output to a PDF file, so the print path runs without a real printer. It must
        // be set before painting starts, which is why it is done here, where the user would choose
        // the printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    }
    int TrackContextMenu(QMenu &menu, const QPoint &globalPos) override
    {
        menuEnabled.clear();
        // Separators become "-", other entries their text with 1 or 0 for enabled. The text keeps
        // its ampersands, so the expected lists must contain them.
        for (QAction *a : menu.actions())
            menuEnabled << (a->isSeparator() ? QStringLiteral("-")
                                             : a->text() + QLatin1Char('=') + QString::number(a->isEnabled()));
        menuPos = globalPos;
        return menuAnswer;
    }
};

// Three columns, four rows "r<row>c<col>"; row 2 has an empty last cell.
void Fill(CZovTableListCtrl &table, int exported = 3)
{
    for (int c = 0; c < 3; ++c)
        table.InsertColumn(c, QStringLiteral("Col%1").arg(c), LVCFMT_LEFT, 60);
    for (int r = 0; r < 4; ++r) {
        // InsertItem fills column 0, so the loop over the other cells starts at 1.
        table.InsertItem(r, QStringLiteral("r%1c0").arg(r));
        for (int c = 1; c < 3; ++c)
            table.SetItemText(r, c, (r == 2 && c == 2) ? QString() : QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    // The exported text goes by this count and not by the columns in the header, so it is set by
    // hand and can be smaller than three.
    table.m_nColumnCount = exported;
}
} // namespace

// Follows the table's rows from GetRowText to the clipboard, a saved file and a printed PDF, then
// reaches the same actions through the context menu. CTestTable answers the dialogs, and a
// recording sink catches the messages, so a test can tell a quiet cancel from a reported failure.
class TestZovTableListCtrl : public QObject
{
    Q_OBJECT
private slots:
    void rowText_data()
    {
        QTest::addColumn<int>("exported");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("column count left at 1") << 1 << 0 << "r0c0";
        QTest::newRow("three columns") << 3 << 1 << "r1c0\tr1c1\tr1c2";
        // Tabs separate the columns, so an empty last cell still leaves its tab: three columns
        // make two tabs whatever they hold.
        QTest::newRow("empty last cell ends in a tab") << 3 << 2 << "r2c0\tr2c1\t";
        QTest::newRow("two of three columns") << 2 << 3 << "r3c0\tr3c1";
    }
    void rowText()
    {
        QFETCH(int, exported);
        QFETCH(int, row);
        QFETCH(QString, text);
        CZovTableListCtrl table;
        Fill(table, exported);
        QCOMPARE(table.GetRowText(row), text);
    }

    void insertColumnInTheMiddleMovesCells()
    {
        CZovTableListCtrl table;
        table.InsertColumn(0, QStringLiteral("A"));
        table.InsertColumn(1, QStringLiteral("C"));
        table.InsertItem(0, QStringLiteral("a"));
        table.SetItemText(0, 1, QStringLiteral("c"));
        // Column C and its cell move from index 1 to 2, and the new column takes index 1. If the
        // cells stayed put, the text set next would overwrite "c".
        QCOMPARE(table.InsertColumn(1, QStringLiteral("B")), 1);
        table.SetItemText(0, 1, QStringLiteral("b"));
        table.m_nColumnCount = 3;
        QCOMPARE(table.GetRowText(0), QStringLiteral("a\tb\tc"));
        QCOMPARE(table.headerItem()->text(2), QStringLiteral("C"));

        // and deleting it moves them back
        QVERIFY(table.DeleteColumn(1));
        // The count doesn't follow the deletion by itself here; the test lowers it to match the
        // two columns left.
        table.m_nColumnCount = 2;
        QCOMPARE(table.GetHeaderColumnCount(), 2);
        QCOMPARE(table.GetRowText(0), QStringLiteral("a\tc"));
        QCOMPARE(table.headerItem()->text(1), QStringLiteral("C"));
        // Indexes 0 and 1 are valid at this point, so 2 and -1 are refused and nothing is removed.
        QVERIFY(!table.DeleteColumn(2));
        QVERIFY(!table.DeleteColumn(-1));
        QVERIFY(table.DeleteColumn(1));
        QVERIFY(table.DeleteColumn(0));
        QCOMPARE(table.GetHeaderColumnCount(), 0);
    }

    void copyPutsSelectedRowsInOrder()
    {
        CTestTable table;
        CRecordingMessageSink sink;
        table.SetMessageSink(&sink);
        Fill(table);
        // Row 3 is selected before row 1, yet the copy is expected in table order, with CR LF
        // after each row including the last.
        table.SetItemSelected(3, true);
        table.SetItemSelected(1, true);
        table.CopySelectedRows();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("r1c0\tr1c1\tr1c2\r\nr3c0\tr3c1\tr3c2\r\n"));
        QVERIFY(sink.Texts().isEmpty());
    }

    void copyWithoutSelectionEmptiesClipboard()
    {
        CTestTable table;
        Fill(table);
        // The clipboard is shared by all the tests in this program. Known text is put there first,
        // so that an empty one afterwards is the work of the copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        table.CopySelectedRows();
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    }

    void saveWritesEveryRowWithCrLf()
    {
        QTemporaryDir dir;
        CTestTable table;
        CRecordingMessageSink sink;
        table.SetMessageSink(&sink);
        // Two of the three columns are exported, so the empty cell in row 2 is left out together
        // with its tab.
        Fill(table, 2);
        table.saveAnswer = dir.filePath(QStringLiteral("rows.txt"));
        QFile old(table.saveAnswer);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the new content on purpose: if the file were overwritten without being cut,
        // the tail of this text would remain.
        old.write("an older and much longer file that must be replaced entirely");
        old.close();
        table.SaveAllRows();
        QFile file(table.saveAnswer);
        // Opened without the Text flag, so the line ends are compared byte for byte as they were
        // written.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("r0c0\tr0c1\r\nr1c0\tr1c1\r\nr2c0\tr2c1\r\nr3c0\tr3c1\r\n"));
        QVERIFY(sink.Texts().isEmpty());
    }

    void saveCancelledWritesNothing()
    {
        CTestTable table;
        CRecordingMessageSink sink;
        table.SetMessageSink(&sink);
        Fill(table);
        // No file name has been set, which counts as cancelling. That is not an error, so no
        // message may appear.
        table.SaveAllRows();
        QVERIFY(sink.Texts().isEmpty());
    }

    void saveFailureTellsTheUser()
    {
        QTemporaryDir dir;
        CTestTable table;
        CRecordingMessageSink sink;
        table.SetMessageSink(&sink);
        Fill(table);
        // The folders in this path don't exist, so the file can't be opened for writing.
        table.saveAnswer = dir.filePath(QStringLiteral("missing/folder/rows.txt"));
        table.SaveAllRows();
        QCOMPARE(sink.Texts().size(), 1);
        QVERIFY(sink.Last().startsWith(QStringLiteral("Couldn't save the rows to")));
        // Saving must not create the missing folders and the file on its own after reporting the
        // failure.
        QVERIFY(!QFile::exists(table.saveAnswer));
    }

    void printGoesToThePrinterFromMemory()
    {
        QTemporaryDir dir;
        CTestTable table;
        CRecordingMessageSink sink;
        table.SetMessageSink(&sink);
        Fill(table);
        // Fill made rows 0 to 3; these bring the total to 200 and have text in the first column
        // alone.
        for (int r = 4; r < 200; ++r) // several pages
            table.InsertItem(r, QStringLiteral("row %1").arg(r));
        table.pdfPath = dir.filePath(QStringLiteral("rows.pdf"));
        table.PrintAllRows();
        QVERIFY(sink.Texts().isEmpty());
        QFile pdf(table.pdfPath);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // 200 lines do not fit on one page.
        const auto pages = QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")));
        // The pattern matches page objects but not the /Pages node that groups them, which would
        // otherwise add to the count. On failure the number found is printed.
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    }

    void printFailureTellsTheUser()
    {
        CTestTable table;
        CRecordingMessageSink sink;
        table.SetMessageSink(&sink);
        Fill(table);
        // The folder doesn't exist, so the printer can't start its output file even though the
        // print dialog was accepted.
        table.pdfPath = QStringLiteral("/nonexistent-folder/for/sure/rows.pdf");
        table.PrintAllRows();
        QCOMPARE(sink.Texts().size(), 1);
        QVERIFY(sink.Last().startsWith(QStringLiteral("Couldn't print the rows")));
    }

    void printCancelledPrintsNothing()
    {
        CTestTable table;
        CRecordingMessageSink sink;
        table.SetMessageSink(&sink);
        Fill(table);
        table.PrintAllRows();
        // Proves that the dialog was reached and declined; without it, a print call that did
        // nothing at all would pass too.
        QCOMPARE(table.printAsks, 1);
        QVERIFY(sink.Texts().isEmpty());
    }

    void menuItemsAndStates_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QStringList>("items");
        // Save and Print depend on there being rows, and Copy on a selection. Clear is disabled in
        // all three cases, while Select All is enabled even for an empty list.
        QTest::newRow("empty list") << false << false
                                    << QStringList{"&Save as=0", "&Clear=0", "-", "&Print=0", "Cop&y=0", "Select &All=1"};
        QTest::newRow("rows, none selected") << true << false
                                             << QStringList{"&Save as=1", "&Clear=0", "-", "&Print=1", "Cop&y=0", "Select &All=1"};
        QTest::newRow("rows selected") << true << true
                                       << QStringList{"&Save as=1", "&Clear=0", "-", "&Print=1", "Cop&y=1", "Select &All=1"};
    }
    void menuItemsAndStates()
    {
        QFETCH(bool, rows);
        QFETCH(bool, selection);
        QFETCH(QStringList, items);
        CTestTable table;
        if (rows)
            Fill(table);
        if (selection)
            table.SetItemSelected(0, true);
        // The local and global positions differ, so the check below shows that the menu gets the
        // global one.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 105));
        // Sent to the viewport, where a scrolling view receives its mouse and menu events.
        QCoreApplication::sendEvent(table.viewport(), &event);
        QCOMPARE(table.menuEnabled, items);
        QCOMPARE(table.menuPos, QPoint(105, 105));
    }

    void menuSelectAllThenCopy()
    {
        CTestTable table;
        Fill(table, 1);
        table.menuAnswer = ID_LOGCONTEXT_SELECTALL;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
        QCoreApplication::sendEvent(table.viewport(), &event);
        QCOMPARE(table.GetSelectedCount(), 4);
        // The selection made by the first menu call is still there, so the same event sent again
        // now copies all four rows.
        table.menuAnswer = ID_LOGCONTEXT_COPY;
        QCoreApplication::sendEvent(table.viewport(), &event);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("r0c0\r\nr1c0\r\nr2c0\r\nr3c0\r\n"));
    }

    void keyboardMenuOpensAtFirstSelectedRow()
    {
        CTestTable table;
        Fill(table);
        table.resize(300, 200);
        table.show();
        // The expected position comes from the row's place on screen, so the table is shown and
        // exposed before it is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.SetItemSelected(2, true);
        // A menu opened from the keyboard has no useful pointer position. The invalid (-1, -1)
        // must not be used; the top left corner of the selected row is.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(-1, -1));
        QCoreApplication::sendEvent(table.viewport(), &event);
        const QPoint expected = table.viewport()->mapToGlobal(table.visualItemRect(table.topLevelItem(2)).topLeft());
        QCOMPARE(table.menuPos, expected);
    }

    void deleteSelectedRowsKeepsTheOthers()
    {
        CZovTableListCtrl table;
        Fill(table, 1);
        table.SetItemSelected(0, true);
        table.SetItemSelected(2, true);
        // Removing row 0 moves the later rows up by one, so the second deletion must still hit the
        // old row 2 and not its neighbour. Rows 1 and 3 remain.
        table.DeleteSelectedRows();
        QCOMPARE(table.GetItemCount(), 2);
        QCOMPARE(table.GetAllRowsText(), QStringLiteral("r1c0\r\nr3c0\r\n"));
    }
};

QTEST_MAIN(TestZovTableListCtrl)
#include "tst_zovtablelistctrl.moc"
