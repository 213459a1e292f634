// The result-pane frame with sample tiles: the screen and print layouts, the shared steps of
// loading a person, List and Chart View, the saved picture and the printed page; and the
// gallery picture of a pane.
#include "helper_panes.h"

#include "panes/CDCDataDlg.h"
#include "panes/ChartWrapper.h"
#include "panes/GenericDataDlg.h"
#include "panes/PaneChartKinds.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/ZovTableListCtrl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

namespace {
// A pane of `tiles` sample tiles with three columns; it keeps its tiles while the gender
// stays, as the real panes do.
class CTilePane : public CGenericDataDlg
{
public:
    explicit CTilePane(int tiles) : CGenericDataDlg(173), m_tiles(tiles) {}
    // Returns null for an empty slot. The static_cast is valid only because ChooseCharts puts
    // nothing but CSampleTile into the wrappers; another tile class there would make it undefined
    // behaviour.
    CSampleTile *Tile(int i) const
    {
        CChartWrapper *chart = GetChart(i);
        return chart ? static_cast<CSampleTile *>(chart->Tile()) : nullptr;
    }
    // Counts the calls of ChooseCharts, which lets a test prove that a refused load never got that
    // far.
    int chooses = 0;

protected:
    void OnInitDialog() override
    {
        SetColumns({{QStringLiteral("Age (Years)"), 80}, {QStringLiteral("Test date"), 80}, {QStringLiteral("Weight"), 60}});
    }
    // Keeps a slot's chart if its gender matches the person and otherwise replaces it. A kept tile
    // is not loaded again, so its curves are read once per gender change and pointers to it stay
    // valid across reloads.
    void ChooseCharts(CPersonItemData &person, CEntryItemData &) override
    {
        ++chooses;
        for (int i = 0; i < m_tiles; ++i) {
            CChartWrapper *held = GetChart(i);
            if (held && held->GetGender() == person.m_gender)
                continue;
            auto chart = std::make_unique<CChartWrapper>(kKindInfantWeightForAge, std::make_unique<CSampleTile>());
            // The gender is set before LoadData, which takes no arguments and can only use what
            // the chart already holds.
            chart->SetGender(person.m_gender);
            chart->LoadData();
            SetChart(i, std::move(chart));
        }
        // AddEntry loops up to this count, so it is set once every slot below it holds a chart.
        SetChartCount(m_tiles);
    }
    // Adds one entry to every chart and to the table. AddEntryPoint returns the index of the new
    // point, and the weight must go to that same index; the table's text follows the weight flag,
    // while the charts get the stored weight.
    void AddEntry(const CEntryItemData &entry, int weightFlag, int) override
    {
        for (int i = 0; i < m_chartCount; ++i) {
            const int index = AddEntryPoint(*GetChart(i), entry);
            GetChart(i)->SetWeight(index, float(entry.m_weight));
        }
        const int row = AppendRow(entry);
        m_list->SetItemText(row, 2, entry.GetWeightText(weightFlag));
    }

private:
    int m_tiles;
};

// A person with entries of the given ages (days) and weights, the oldest current.
struct Person
{
    CPersonItemData person;
    // The person's list holds pointers to these entries. A deque does not move its elements when
    // it grows at the end, whereas a vector could leave those pointers dangling. For the same
    // reason a Person should not be copied: the copy would point into the original's entries.
    std::deque<CEntryItemData> entries;
    Person(int gender, std::initializer_list<std::pair<int, double>> ageAndWeight)
    {
        person.m_firstName = QStringLiteral("Sam");
        person.m_lastName = QStringLiteral("Reed");
        person.m_gender = gender;
        int n = 0;
        for (const auto &[days, kg] : ageAndWeight) {
            CEntryItemData &e = entries.emplace_back();
            e.m_age = days;
            e.m_weight = kg;
            e.m_gender = gender;
            // The first pair listed gets 1/1/1900, which the pane treats as no date. The others
            // count from 1 January 2020, so 731 days, with the leap year 2020, give 1/1/2022.
            e.m_testDate = n++ == 0 ? QDate(1900, 1, 1) : QDate(2020, 1, 1).addDays(days);
            AddEntrySortedByAge(&person, &e);
        }
        // The last pair listed becomes the current entry, so ages must be listed in ascending
        // order to make it the oldest. An empty list is not allowed, since back() needs an
        // element.
        person.m_currentEntry = &entries.back();
    }
};

// Writes each rectangle as left,top,right,bottom, so that a failed comparison prints the whole
// layout. No rectangles give an empty string, which the "none" rows expect.
QString Spans(const std::vector<CQWRect> &rects)
{
    QStringList parts;
    for (const CQWRect &r : rects)
        parts << QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
    return parts.join(QLatin1Char(' '));
}

// Counts the page dictionaries in the file's bytes. The lookahead leaves out the "/Pages" node of
// the page tree, and -1 separates an unreadable file from one without pages.
int PdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}
} // namespace

class TestFrame : public QObject
{
    Q_OBJECT
private slots:
    void screenLayout_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("spans");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one fills the width") << 1 << QStringLiteral("0,0,400,300");
        QTest::newRow("two halves") << 2 << QStringLiteral("0,0,200,300 200,0,400,300");
        // 400 / 3 is cut to 133 for each tile, so the third ends at 399 and no tile receives the
        // spare pixel column.
        QTest::newRow("three leave the last column") << 3 << QStringLiteral("0,0,133,300 133,0,266,300 266,0,399,300");
        QTest::newRow("four") << 4 << QStringLiteral("0,0,100,300 100,0,200,300 200,0,300,300 300,0,400,300");
        QTest::newRow("at most four") << 5 << QStringLiteral("0,0,100,300 100,0,200,300 200,0,300,300 300,0,400,300");
    }
    void screenLayout()
    {
        QFETCH(int, count);
        QFETCH(QString, spans);
        QCOMPARE(Spans(CGenericDataDlg::SplitAcross(CQWRect(0, 0, 400, 300), count)), spans);
    }

    void printLayout_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("spans");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << QStringLiteral("0,0,406,569");
        // The page is halved both ways, 812 into 406 and 1138 into 569, and the quarters are
        // filled row by row. Fewer tiles leave quarters empty instead of growing.
        QTest::newRow("three fill the top row and the bottom left")
            << 3 << QStringLiteral("0,0,406,569 406,0,812,569 0,569,406,1138");
        QTest::newRow("four") << 4 << QStringLiteral("0,0,406,569 406,0,812,569 0,569,406,1138 406,569,812,1138");
        QTest::newRow("at most four")
            << 6 << QStringLiteral("0,0,406,569 406,0,812,569 0,569,406,1138 406,569,812,1138");
    }
    void printLayout()
    {
        QFETCH(int, count);
        QFETCH(QString, spans);
        QCOMPARE(Spans(CGenericDataDlg::PageQuarters(CQWRect(0, 0, 812, 1138), count)), spans);
    }

    // The pane hands each tile its share of the width when it paints.
    void paneDrawsItsTilesSideBySide()
    {
        Person p(1, {{200, 8.0}, {500, 11.0}});
        CTilePane pane(3);
        pane.Create(173, nullptr);
        pane.resize(400, 300);
        pane.LoadPerson(&p.person, 0, 0);
        // A tile learns its rectangle only when it is painted, so the pane has to be rendered
        // before the rectangles are read.
        pane.RenderImage();
        QCOMPARE(Spans({pane.Tile(0)->GetDrawingRect(), pane.Tile(1)->GetDrawingRect(), pane.Tile(2)->GetDrawingRect()}),
                 QStringLiteral("0,0,133,300 133,0,266,300 266,0,399,300"));
    }

    void loadPersonRunsTheSharedSteps()
    {
        Person boy(1, {{200, 8.0}, {731, 12.5}});
        CTilePane pane(2);
        pane.Create(173, nullptr);
        // Columns and rule colour are in place after Create, before any person has been loaded.
        QCOMPARE(pane.GetTable()->m_nColumnCount, 3);
        QCOMPARE(pane.GetGenderColor(), CGenericDataDlg::kMaleRuleColor);

        pane.LoadPerson(&boy.person, 1, 0);
        CZovTableListCtrl *table = pane.GetTable();
        QCOMPARE(table->GetItemCount(), 2);
        // The table shows years with two decimals: 200 / 365.25 = 0.548 becomes 0.55, and 731 /
        // 365.25 = 2.001 becomes 2.00.
        QCOMPARE(table->GetItemText(0, 0), QStringLiteral("0.55")); // 200 days
        QCOMPARE(table->GetItemText(0, 1), QString());               // 1/1/1900: no date
        QCOMPARE(table->GetItemText(1, 0), QStringLiteral("2.00"));
        QCOMPARE(table->GetItemText(1, 1), QStringLiteral("1/1/2022"));
        QCOMPARE(table->GetItemText(1, 2), QStringLiteral("27.56")); // pounds
        QCOMPARE(table->GetItemData(1), quintptr(1));
        QCOMPARE(pane.Tile(1)->GetDataCount(), 2);
        QCOMPARE(pane.Tile(1)->GetData(0)->dTestDate, 0.0); // an invalid date is not set
        QVERIFY(pane.Tile(1)->GetData(1)->dTestDate > 0);
        // The tiles hold the age in months, and it has passed through a float. The expected value
        // takes the same detour, because the plain double would differ in its last digits.
        QCOMPARE(pane.Tile(0)->GetData(1)->dAge, double(float(731 / 30.4375)));
        CSampleTile *kept = pane.Tile(0);
        for (int slot : {-1, 2, 3, 4}) // unused and outside slots hold nothing
            QCOMPARE(pane.GetChart(slot), nullptr);

        // Reloading rebuilds points and rows instead of adding to them; the tiles stay.
        pane.LoadPerson(&boy.person, 0, 0);
        QCOMPARE(table->GetItemCount(), 2);
        QCOMPARE(pane.Tile(0)->GetDataCount(), 2);
        QCOMPARE(pane.Tile(0), kept);
        QCOMPARE(kept->loads, 1);

        // No person, or a person without a current entry: nothing changes.
        Person girl(0, {{100, 5.0}});
        girl.person.m_currentEntry = nullptr;
        pane.LoadPerson(&girl.person, 0, 0);
        pane.LoadPerson(nullptr, 0, 0);
        // Only the two loads of the boy have chosen charts; both refused loads returned before
        // that step.
        QCOMPARE(pane.chooses, 2);
        QCOMPARE(table->GetItemCount(), 2);
        QCOMPARE(pane.GetGenderColor(), CGenericDataDlg::kMaleRuleColor);

        girl.person.m_currentEntry = &girl.entries.back();
        // The gender changes here, so ChooseCharts replaces the tiles. The pointer kept belongs to
        // a replaced tile and must not be read after this call.
        pane.LoadPerson(&girl.person, 0, 0);
        QCOMPARE(table->GetItemCount(), 1);
        QCOMPARE(pane.GetGenderColor(), CGenericDataDlg::kFemaleRuleColor);
        QCOMPARE(pane.Tile(0)->GetGender(), 0);
    }

    void percentileLabelsReachEveryTile()
    {
        Person p(1, {{300, 9.0}});
        CTilePane pane(3);
        pane.Create(173, nullptr);
        pane.LoadPerson(&p.person, 0, 0);
        // The flag is passed on to tiles that exist, so it is set after a person has been loaded.
        pane.ShowPercentileLabels(1);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pane.Tile(i)->GetShowPercentileFlag(), 1);
        pane.ShowPercentileLabels(0);
        QCOMPARE(pane.Tile(2)->GetShowPercentileFlag(), 0);
    }

    void listViewNeitherSavesNorPrints()
    {
        QTemporaryDir dir;
        Person p(1, {{300, 9.0}});
        // Declared before the pane and so destroyed after it. A QWidget deletes the children it
        // still has, which would be fatal for a pane that lives on the stack.
        QWidget parent;
        parent.resize(400, 300);
        CTilePane pane(2);
        pane.Create(173, &parent);
        pane.setGeometry(0, 0, 400, 300);
        pane.LoadPerson(&p.person, 0, 0);
        int asked = 0;
        // Takes the place of the print dialog. The comma expression counts the question and then
        // answers false, which means cancelled.
        pane.m_askPrinter = [&](QPrinter &) { return ++asked, false; };

        pane.ShowTable(1);
        QCOMPARE(pane.GetTable()->geometry(), QRect(0, 0, 400, 300));
        const QString path = dir.filePath(QStringLiteral("list.bmp"));
        pane.SaveBitmap(path);
        QVERIFY(!QFileInfo::exists(path));
        pane.PrintCharts();
        // List View must refuse before the printer is asked for, so the counter is still 0. In
        // Chart View below the same call asks once.
        QCOMPARE(asked, 0);

        pane.ShowTable(0);
        QCOMPARE(pane.GetTable()->size(), QSize(0, 0));
        pane.PrintCharts(); // asked, cancelled
        QCOMPARE(asked, 1);
    }

    // The BMP is the pane as shown: its size, the rule in the gender colour, the tiles.
    void bitmapIsThePaneAsShown()
    {
        QTemporaryDir dir;
        QWidget parent;
        parent.resize(450, 260);
        CTilePane pane(2);
        pane.Create(173, &parent);
        pane.setGeometry(0, 0, 450, 260);
        // The same pane shows the boy and then the girl, so the second picture also proves that
        // the rule's colour and the tiles follow the new person.
        for (int gender : {1, 0}) {
            Person p(gender, {{300, 40.0}, {600, 60.0}});
            pane.LoadPerson(&p.person, 0, 0);
            const QString path = dir.filePath(QStringLiteral("pane%1.bmp").arg(gender));
            pane.SaveBitmap(path);
            const QImage saved(path);
            QCOMPARE(saved.size(), QSize(450, 260));
            // The pixel at (10, 0) lies on the coloured rule along the pane's top edge.
            QCOMPARE(QColor(saved.pixel(10, 0)), QWToQColor(gender == 1 ? CGenericDataDlg::kMaleRuleColor
                                                                          : CGenericDataDlg::kFemaleRuleColor));
            // A loaded BMP may come back in another pixel format, and images are compared reliably
            // only in the same one, so it is converted to RGB32 first.
            QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), pane.RenderImage());
            QCOMPARE(pane.Tile(1)->GetDrawingRect(), CQWRect(225, 0, 450, 260));
        }
        // A file that cannot be written is left absent, silently.
        pane.SaveBitmap(dir.filePath(QStringLiteral("missing/folder/pane.bmp")));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing/folder/pane.bmp"))));
    }

    // Printing: one page named "test", the tiles in the quarters of the chart page.
    void printedPaneIsOnePage()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("pane.pdf"));
        Person p(1, {{300, 40.0}, {600, 60.0}});
        CTilePane pane(3);
        pane.Create(173, nullptr);
        pane.LoadPerson(&p.person, 0, 0);
        // Sends the output to a PDF file instead of a device and answers true, so that PrintCharts
        // goes on.
        pane.m_askPrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        pane.PrintCharts();
        QCOMPARE(PdfPageCount(pdf), 1);
        // The tiles now hold the rectangles of the print layout: three quarters of the 812 by 1138
        // page, in the same order as in printLayout.
        QCOMPARE(Spans({pane.Tile(0)->GetDrawingRect(), pane.Tile(1)->GetDrawingRect(), pane.Tile(2)->GetDrawingRect()}),
                 QStringLiteral("0,0,406,569 406,0,812,569 0,569,406,1138"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("again.pdf")));
        // Prints on a given printer without asking, which lets the test read the document name
        // afterwards from that printer object.
        QVERIFY(pane.PrintOnPrinter(printer));
        QCOMPARE(printer.docName(), QStringLiteral("test"));
    }

    // The CDC pane chooses its tiles by the current entry's age in whole days.
    void cdcPaneChoosesTilesByAge_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<int>>("kinds");
        QTest::newRow("730 days: infant") << 730 << QList<int>{3, 4, 2};
        // The limits are whole days around 2 and 20 years of 365.25 days: 2 years are 730.5 days,
        // so 731 is the first day past them, and 20 years are exactly 7305 days, which already
        // counts as adult.
        QTest::newRow("731 days: 2 to 20 years") << 731 << QList<int>{7, 6, 8};
        QTest::newRow("7304 days: still 2 to 20") << 7304 << QList<int>{7, 6, 8};
        QTest::newRow("7305 days: adult") << 7305 << QList<int>{11, 12, 13};
    }
    void cdcPaneChoosesTilesByAge()
    {
        QFETCH(int, days);
        QFETCH(QList<int>, kinds);
        // The first entry is always at 100 days, so an expected set for an older age proves that
        // the current entry decides and not the first one.
        Person p(1, {{100, 6.0}, {days, 20.0}});
        CCDCDataDlg pane;
        pane.Create(CCDCDataDlg::kTemplateId, nullptr);
        QCOMPARE(pane.GetChartCount(), 0);
        pane.LoadPerson(&p.person, 0, 0);
        QCOMPARE(pane.GetChartCount(), 3);
        QList<int> got;
        for (int i = 0; i < pane.GetChartCount(); ++i)
            got << pane.GetChart(i)->GetKind();
        // The order counts as well: it is the order of the slots, and so of the tiles on the pane.
        QCOMPARE(got, kinds);
        QCOMPARE(pane.RowCount(), 2);
    }

    // The gallery's picture of a result pane: a boy's three sample tiles with their labels.
    void galleryPicture()
    {
        Person p(1, {{150, 22.0}, {420, 41.0}, {760, 63.5}, {1000, 78.0}});
        QWidget parent;
        parent.resize(960, 320);
        CTilePane pane(3);
        pane.Create(173, &parent);
        // The width of 960 divides evenly by three, so each tile gets 320 by 320 pixels.
        pane.setGeometry(0, 0, 960, 320);
        pane.LoadPerson(&p.person, 0, 0);
        pane.ShowPercentileLabels(1);
        const QImage image = pane.RenderImage();
        QCOMPARE(image.size(), QSize(960, 320));
        QVERIFY(QDir().mkpath(QStringLiteral(NG_GALLERY_DIR)));
        QVERIFY(image.save(QStringLiteral(NG_GALLERY_DIR "result_pane_frame.png")));
    }
};

// The panes are widgets and need the application object that this macro creates. The generated moc
// file has to be included after the class because TestFrame is declared in a source file and not
// in a header.
QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
