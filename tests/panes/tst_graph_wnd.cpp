// The "Standard Growth Chart" tab as a window: its controls drive the tab (the standard list
// also tells the parent), the zoom buttons and scroll bars, printing and saving with and
// without a chart; then every chart of every list from the chart library, shown with a
// person, one printed to PDF and saved as a BMP file, and the gallery's picture of the tab.
#include "helper_graph.h"

#include "GeneralCalculateObj.h"
#include "panes/GraphWnd.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A parent that keeps the standards the pane announces.
class CStandardListener : public QWidget
{
public:
    bool event(QEvent *e) override
    {
        if (CProgramMessageEvent::MessageOf(e) == UWM_STANDARDCHANGED) {
            auto *m = static_cast<CProgramMessageEvent *>(e);
            announced << int(m->LParam());
            wParams << m->WParam();
            return true;
        }
        return QWidget::event(e);
    }
    QList<int> announced;
    QList<WPARAM> wParams;
};

QByteArray FileStart(const QString &path, int n)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}
} // namespace

class TestGraphWnd : public QObject
{
    Q_OBJECT
private slots:
    void controlsDriveTheTab()
    {
        CFakeChartSource source;
        CStandardListener parent;
        parent.resize(900, 700);
        CGraphWnd pane;
        pane.SetChartSource(source);
        QVERIFY(pane.Create(&parent));
        pane.setGeometry(0, 0, 900, 700);
        parent.show();
        pane.show();
        QVERIFY(!pane.isWindow());
        QVERIFY(pane.isVisible());

        QStringList standards;
        for (int i = 0; i < pane.StandardList()->count(); ++i)
            standards << pane.StandardList()->itemText(i);
        QCOMPARE(standards, QStringList({"CDC Standard", "Charts for Achondroplasia", "Charts for Down Syndrome",
                                         "WHO Standard", "WHO Standard(CANADA)"}));
        QCOMPARE(pane.StandardList()->currentData().toInt(), 1);
        QCOMPARE(pane.ChartList()->count(), 12);
        QCOMPARE(pane.ChartList()->currentIndex(), 0);
        QCOMPARE(pane.ChartList()->itemData(10).toInt(), 31);
        QVERIFY(pane.ShowPercentileBox()->isChecked());
        QVERIFY(pane.ChartList()->view()->minimumWidth() > 420);

        CGraphPerson boy(1);
        boy.WithInfantVisits();
        pane.SetPerson(&boy.person);
        QCOMPARE(pane.Chart()->GetDataCount(), 5);

        // The chart list: a girls' chart shows without the boy.
        pane.ChartList()->setCurrentIndex(3);
        QCOMPARE(Recording(pane.Chart())->id, 2L);
        QCOMPARE(pane.Chart()->GetDataCount(), 0);
        pane.ChartList()->setCurrentIndex(2);
        QCOMPARE(pane.Chart()->GetDataCount(), 5);

        // The check box plots again with its flag.
        pane.ShowPercentileBox()->click();
        QCOMPARE(pane.Chart()->GetShowPercentileFlag(), 0);
        QCOMPARE(pane.Chart()->GetDataCount(), 5);

        // The standard list fills the chart list, shows its first chart without the person and
        // tells the parent; the view's answer changes nothing more.
        source.asked.clear();
        pane.StandardList()->setCurrentIndex(pane.StandardList()->findData(2));
        QCOMPARE(parent.announced, QList<int>{2});
        QCOMPARE(parent.wParams, QList<WPARAM>{0});
        QCOMPARE(pane.GetStandard(), 2);
        QCOMPARE(pane.ChartList()->count(), 25);
        QCOMPARE(pane.ChartList()->currentIndex(), 0);
        QCOMPARE(source.asked, std::vector<long>{6});
        QCOMPARE(pane.Chart()->GetDataCount(), 0);
        pane.SetStandard(2);
        QCOMPARE(source.asked.size(), std::size_t(1));

        // The view's standard selects the list entry without announcing it.
        pane.SetStandard(5);
        QCOMPARE(pane.StandardList()->currentData().toInt(), 5);
        QCOMPARE(pane.ChartList()->count(), 8);
        QCOMPARE(parent.announced, QList<int>{2});

        pane.SetUnits(0, 0);
        int length = -1, weight = -1;
        pane.Chart()->GetUnit(length, weight);
        QCOMPARE(length, 0);
        QCOMPARE(weight, 0);

        // Painting draws the chart where the state places it.
        pane.grab();
        QVERIFY(Recording(pane.Chart())->draws > 0);
        QCOMPARE(Recording(pane.Chart())->drawnIn, pane.State().ChartRect(pane.ClientRect()));
    }

    void zoomAndScrollBars()
    {
        CFakeChartSource source;
        QWidget parent;
        CGraphWnd pane;
        pane.SetChartSource(source);
        pane.Create(&parent);
        pane.setGeometry(0, 0, 900, 700);
        parent.show();
        pane.show();
        QScrollBar *h = pane.ScrollBar(CGraphWndState::Horizontal);
        QScrollBar *v = pane.ScrollBar(CGraphWndState::Vertical);
        QVERIFY(!h->isVisible()); // the 840-pixel page fits across
        QVERIFY(v->isVisible());
        QCOMPARE(v->maximum(), 1207 - 650);
        QCOMPARE(v->pageStep(), 650);
        QCOMPARE(v->singleStep(), 5);

        v->setValue(300);
        QCOMPARE(pane.State().ScrollBar(CGraphWndState::Vertical).position, 300);
        pane.ZoomInButton()->click();
        QCOMPARE(pane.State().GetZoom(), 1.4);
        QVERIFY(h->isVisible());
        QCOMPARE(v->value(), 350);
        for (int i = 0; i < 4; ++i)
            pane.ZoomOutButton()->click();
        QCOMPARE(pane.State().GetZoom(), 1.0);
        QVERIFY(!h->isVisible());

        // A taller window hides the vertical bar; a smaller one brings it back.
        pane.resize(900, 1300);
        QVERIFY(!v->isVisible());
        pane.resize(900, 600);
        QVERIFY(v->isVisible());
        QCOMPARE(v->maximum(), 1006 - 550);
    }

    void printAndSave()
    {
        CFakeChartSource source;
        source.missing = {16};
        CRecordingMessageSink sink;
        QTemporaryDir dir;
        QWidget parent;
        CGraphWnd pane;
        pane.SetChartSource(source);
        pane.SetMessageSink(&sink);
        pane.Create(&parent);
        pane.resize(900, 700);

        int asked = 0;
        pane.m_askPrinter = [&](QPrinter &) { return ++asked, false; };
        pane.PrintChart(); // cancelled
        QCOMPARE(asked, 1);
        QVERIFY(sink.Texts().isEmpty());

        // A chart the library does not have: the tab says so instead of acting.
        pane.SetStandard(2);
        pane.ChartList()->setCurrentIndex(2);
        QVERIFY(!pane.Chart());
        QVERIFY(pane.State().IsChartMissing());
        const QString path = dir.filePath(QStringLiteral("chart.bmp"));
        pane.SaveBitmap(path);
        pane.PrintChart();
        QCOMPARE(asked, 1);
        QCOMPARE(sink.Texts(), QStringList({"There is no chart to save.", "There is no chart to print."}));
        QVERIFY(!QFileInfo::exists(path));
        pane.grab(); // draws the notice in place of the chart

        // An unknown standard shows no chart either.
        sink.Clear();
        pane.SetStandard(8);
        QVERIFY(!pane.Chart());
        QVERIFY(!pane.State().IsChartMissing());
        QCOMPARE(pane.ChartList()->currentIndex(), -1);
        pane.PrintChart();
        QCOMPARE(sink.Texts(), QStringList({"There is no chart to print."}));
    }

    // Every chart of every list from the chart library with a person of its sex: the chart
    // is shown, or the tab names it as not available; chart 1 is printed to PDF and saved.
    void everyChartFromTheLibrary()
    {
        CGeneralCalculateObj calculator;
        calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        CRecordingMessageSink sink;
        QWidget parent;
        CGraphWnd pane;
        pane.SetCalculator(&calculator);
        pane.SetMessageSink(&sink);
        pane.Create(&parent);
        pane.setGeometry(0, 0, 1000, 800);
        parent.show();
        pane.show();
        CGraphPerson boy(1), girl(0);
        boy.WithInfantVisits();
        girl.WithInfantVisits();
        for (CGraphPerson *p : {&boy, &girl})
            for (CEntryItemData &e : p->entries) {
                e.m_armCircumference = 14 + e.m_age / 400;
                e.m_subscapular = 6;
                e.m_triceps = 8;
                e.m_systolic = 95;
                e.m_diastolic = 60;
            }

        QStringList missing;
        int shown = 0;
        for (int standard = 1; standard <= 5; ++standard) {
            pane.SetStandard(standard);
            for (int i = 0; i < pane.ChartList()->count(); ++i) {
                pane.ChartList()->setCurrentIndex(i);
                pane.SetPerson(i % 2 == 0 ? &boy.person : &girl.person);
                QCOMPARE(pane.ChartList()->currentIndex(), i);
                const QImage image = pane.grab().toImage();
                QVERIFY(!image.isNull());
                if (!pane.Chart()) {
                    QVERIFY(pane.State().IsChartMissing());
                    missing << pane.ChartList()->itemText(i);
                    continue;
                }
                ++shown;
                QCOMPARE(pane.Chart()->GetGender(), i % 2 == 0 ? 1L : 2L);
                QCOMPARE(pane.Chart()->GetFirstName(), (i % 2 == 0 ? boy : girl).person.m_firstName);
                // The page is drawn: something other than white below the band.
                QVERIFY(image.copy(20, 40, 960, 740).convertToFormat(QImage::Format_RGB32) !=
                        QImage(960, 740, QImage::Format_RGB32));
            }
        }
        qInfo("%d of %d list entries shown; not available: %s", shown, shown + int(missing.size()),
              qPrintable(missing.join(QStringLiteral("; "))));
        QVERIFY(shown > 0);

        pane.SetStandard(1);
        pane.SetPerson(&boy.person);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        pane.m_askPrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        pane.PrintChart();
        QCOMPARE(FileStart(pdf, 4), QByteArray("%PDF"));
        QVERIFY(QFileInfo(pdf).size() > 2000);
        const QString bmp = dir.filePath(QStringLiteral("chart.bmp"));
        pane.SaveBitmap(bmp);
        QCOMPARE(FileStart(bmp, 2), QByteArray("BM"));
        QVERIFY(sink.Texts().isEmpty());
    }

    // Every library chart id, listed or not, made and plotted as the tab does and drawn on its
    // page: a chart is either made and drawn or not made at all.
    void everyChartIdOnItsPage()
    {
        CGeneralCalculateObj calculator;
        calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        CLibraryChartSource library;
        CGraphWndState state(library);
        state.SetCalculator(&calculator);
        state.FillChartList(1);
        CGraphPerson boy(1);
        boy.WithInfantVisits();
        state.SetPerson(&boy.person);
        QList<long> made;
        for (long id = 1; id <= 39; ++id) {
            state.LoadChart(id);
            state.PlotPerson(id);
            CGrowthChartObj *chart = state.Chart();
            if (!chart)
                continue;
            made << id;
            QCOMPARE(chart->GetFirstName(), QStringLiteral("Sam"));
            const CQWRect page = CGraphWndState::PageRect(id, 1.0);
            QImage image(page.Width(), page.Height(), QImage::Format_RGB32);
            image.fill(Qt::white);
            chart->Render(image, page);
            QVERIFY2(image != [&] {
                QImage white(image.size(), QImage::Format_RGB32);
                white.fill(Qt::white);
                return white;
            }(), qPrintable(QString::number(id)));
        }
        qInfo("chart ids made: %d of 39", int(made.size()));
        QVERIFY(made.contains(1));
    }

    // The gallery's picture of the tab: the CDC infant chart with a boy's visits.
    void galleryPicture()
    {
        CGeneralCalculateObj calculator;
        calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        QWidget parent;
        CGraphWnd pane;
        pane.SetCalculator(&calculator);
        pane.Create(&parent);
        pane.setGeometry(0, 0, 900, 1100);
        parent.show();
        pane.show();
        CGraphPerson boy(1);
        boy.WithInfantVisits();
        pane.ZoomOutButton()->click();
        pane.SetPerson(&boy.person);
        const QImage image = pane.grab().toImage();
        QCOMPARE(image.size(), QSize(900, 1100));
        QVERIFY(QDir().mkpath(QStringLiteral(NG_GALLERY_DIR)));
        QVERIFY(image.save(QStringLiteral(NG_GALLERY_DIR "standard_growth_chart_tab.png")));
    }
};

QTEST_MAIN(TestGraphWnd)
#include "tst_graph_wnd.moc"
