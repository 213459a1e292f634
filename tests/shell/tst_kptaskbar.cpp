// The tab bar: captions, colours and their shared counter, the change message and the shapes.
#include "shell/KpTaskbar.h"
#include "shell/ProgramMessages.h"

#include <QImage>
#include <QtTest>

namespace {
// A parent that records UWM_TABCHANGED and what the bar showed while it was handled.
class CTabParent : public QWidget
{
public:
    // One handled message: the tab left and the tab wanted, taken from WPARAM and LPARAM, plus
    // what the bar itself reported as current at that moment. The third value is what lets a test
    // tell a message sent before the change from one sent after it.
    struct Seen { WPARAM previous; LPARAM index; int barCurrent; };
    QList<Seen> seen;
    CKpTaskbar *bar = nullptr;

protected:
    bool event(QEvent *e) override
    {
        // The message number is checked first because the cast below relies on it; other events go
        // on to QWidget.
        if (CProgramMessageEvent::MessageOf(e) == UWM_TABCHANGED) {
            auto *m = static_cast<CProgramMessageEvent *>(e);
            // GetCurSel is read while the message is still being handled, so a later change of tab
            // can't alter the record. -2 stands for a parent that was given no bar.
            seen.append({m->WParam(), m->LParam(), bar ? bar->GetCurSel() : -2});
            m->SetResult(0);
            return true;
        }
        return QWidget::event(e);
    }
};

// A COLORREF keeps red in its lowest byte while Qt's QRgb keeps blue there, so the value is
// converted before it reaches QColor. 0xE4A88A is thus red 138, green 168, blue 228.
QColor Qc(COLORREF c) { return QColor::fromRgb(ColorRefToRgb(c)); }

// Gradients end near, not exactly on, their last colour.
bool Near(const QColor &a, COLORREF b, int tolerance = 10)
{
    // Each channel is compared by itself and the limit is inclusive: with the default tolerance a
    // difference of 10 still passes and 11 fails.
    const QColor q = Qc(b);
    return std::abs(a.red() - q.red()) <= tolerance && std::abs(a.green() - q.green()) <= tolerance
           && std::abs(a.blue() - q.blue()) <= tolerance;
}
} // namespace

// Tests CKpTaskbar on three levels: its static helpers for captions, palette and shapes, its tab
// selection as seen by a parent widget, and the pixels it renders into an image. The bars share
// one colour counter, which is why each test starts by resetting it.
class TestKpTaskbar : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row. Without the reset, the colour
    // indexes expected below would depend on how many tabs earlier tests had added.
    void init() { CKpTaskbar::ResetColorCounter(); }

    void captions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        // 34 characters is the shortest length that gets cut. The first 15 and the last 15 stay
        // with three dots between them, so P to S drop out and the result is 33 long, the longest
        // caption that is shown whole.
        const QString c34 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567");
        const QString c33 = c34.left(33);
        QTest::newRow("34 characters") << c34 << QStringLiteral("ABCDEFGHIJKLMNO...TUVWXYZ01234567");
        QTest::newRow("33 characters") << c33 << c33;
        // An empty caption becomes three spaces, not an empty string.
        QTest::newRow("empty") << QString() << QStringLiteral("   ");
        QTest::newRow("short") << QStringLiteral("Plot") << QStringLiteral("Plot");
    }
    void captions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QCOMPARE(CKpTaskbar::ShortenCaption(caption), shown);
    }

    void palette_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<uint>("colour");
        const uint table[8] = {0xE4A88A, 0x75DBFF, 0x9FCDBD, 0x9F9EF0, 0xE1A6BA, 0xB4BF9A, 0x83B6F7, 0xC0ABD8};
        // Ten rows for eight colours: indexes 8 and 9 show that the palette wraps round to entries
        // 0 and 1.
        for (int i = 0; i < 10; ++i)
            QTest::newRow(qPrintable(QStringLiteral("index %1").arg(i))) << i << table[i % 8];
    }
    void palette()
    {
        QFETCH(int, index);
        QFETCH(uint, colour);
        QCOMPARE(CKpTaskbar::PaletteColor(index), COLORREF(colour));
    }

    void colourCounterIsSharedInCreationOrder()
    {
        // The record list's bar is filled first, then the main view's.
        CKpTaskbar records, view;
        // These six tabs take counter values 0 to 5, so the other bar's four tabs get 6 to 9
        // although their own positions start at 0.
        for (int i = 0; i < 6; ++i)
            records.AddTab(QStringLiteral("R%1").arg(i));
        for (int i = 0; i < 4; ++i)
            view.AddTab(QStringLiteral("V%1").arg(i));
        QCOMPARE(view.GetTab(1).colorIndex, 7);
        QCOMPARE(view.GetTab(2).colorIndex, 8);
        QCOMPARE(view.GetTab(3).colorIndex, 9);
        QCOMPARE(view.GetTabColor(1), CKpTaskbar::PaletteColor(7));
        // Index 8 wraps to palette entry 0 and index 9 to entry 1, so these tabs repeat the
        // colours of the first two tabs of the other bar.
        QCOMPARE(view.GetTabColor(2), COLORREF(0xE4A88A));
        QCOMPARE(view.GetTabColor(3), COLORREF(0x75DBFF));
        // Starts at 1 because tab 0 is checked separately below, where the gender flag changes its
        // colour.
        for (int i = 1; i < 6; ++i)
            QCOMPARE(records.GetTabColor(i), CKpTaskbar::PaletteColor(i));
        QCOMPARE(records.GetTabColor(0), COLORREF(0xE4A88A));
        // Flag 0 swaps the colour of a tab that already exists; no tab has to be added again for
        // it to take effect.
        records.SetGenderFlag(0);
        QCOMPARE(records.GetTabColor(0), COLORREF(0x8AA8E4));
    }

    void addingMakesCurrentSilentlyThenSetCurSelNotifiesFirst()
    {
        CTabParent parent;
        // The bar belongs to its parent widget, which deletes it when the test ends.
        auto *bar = new CKpTaskbar(&parent);
        parent.bar = bar;
        QSignalSpy spy(bar, &CKpTaskbar::TabChanged);
        for (int i = 0; i < 4; ++i)
            QVERIFY(bar->AddTab(QStringLiteral("Tab %1").arg(i), quint32(i)));
        // Each added tab becomes the current one, so after four the last, index 3, is selected,
        // and the parent has heard nothing about it.
        QCOMPARE(bar->GetCurSel(), 3);
        QVERIFY(parent.seen.isEmpty());
        bar->SetCurSel(0);
        QCOMPARE(parent.seen.size(), 1);
        QCOMPARE(parent.seen[0].previous, WPARAM(3));
        QCOMPARE(parent.seen[0].index, LPARAM(0));
        QCOMPARE(parent.seen[0].barCurrent, 3); // the parent ran before the change
        QCOMPARE(bar->GetCurSel(), 0);
        // The signal came once in all, so the four additions didn't emit it either.
        QCOMPARE(spy.size(), 1);
        // Three calls that must change nothing: the tab already current, then an index just below
        // and one just above the valid range 0 to 3.
        bar->SetCurSel(0);
        bar->SetCurSel(-1);
        bar->SetCurSel(4); // no such tab
        QCOMPARE(parent.seen.size(), 1);
        QCOMPARE(bar->GetCurSel(), 0);
    }

    void clicks()
    {
        CTabParent parent;
        auto *bar = new CKpTaskbar(&parent);
        parent.bar = bar;
        bar->resize(500, 42);
        for (const char *c : {"All Records", "Individual Report", "Standard Growth Chart", "Plot"})
            bar->AddTab(QString::fromLatin1(c));
        // Adding left the last tab current. Selecting tab 0 sends a message of its own, so the
        // list is cleared before the clicks are counted.
        bar->SetCurSel(0);
        parent.seen.clear();
        // Reads the rectangle at the time of each call, so the click lands in the middle of the
        // tab wherever the layout has put it.
        const auto centre = [bar](int i) {
            const auto &r = bar->GetTab(i).rect;
            return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        };
        QTest::mouseClick(bar, Qt::LeftButton, {}, centre(0));
        QVERIFY(parent.seen.isEmpty()); // the current tab: nothing sent
        QTest::mouseClick(bar, Qt::LeftButton, {}, centre(2));
        QCOMPARE(parent.seen.size(), 1);
        QCOMPARE(parent.seen[0].previous, WPARAM(0));
        QCOMPARE(parent.seen[0].index, LPARAM(2));
        QCOMPARE(bar->GetCurSel(), 2);
        // Tabs start at x = 6 and y = 4, so this point is both left of and above the first one.
        // The count stays at 1 and the selection isn't dropped.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, 2)); // margin, no tab
        QCOMPARE(parent.seen.size(), 1);
    }

    void layoutAndHitTest()
    {
        CKpTaskbar bar;
        bar.AddTab(QStringLiteral("One"));
        bar.AddTab(QStringLiteral("Two"));
        bar.RecalcLayout();
        const int h = bar.BarHeight();
        QVERIFY(h >= 25);
        const auto &r0 = bar.GetTab(0).rect;
        const auto &r1 = bar.GetTab(1).rect;
        QCOMPARE(r0.left, 6);
        QCOMPARE(r0.top, 4);
        QCOMPARE(r0.bottom, h);
        // A tab is as wide as its caption plus 36 pixels. A caption 24 pixels wide would give a
        // right edge of 6 + 24 + 36 = 66, and the next tab would start at 66 with no gap.
        QCOMPARE(r0.right, 6 + bar.fontMetrics().horizontalAdvance(QStringLiteral("One")) + 36);
        QCOMPARE(r1.left, r0.right);
        QCOMPARE(bar.HitTest(QPoint(r0.right - 1, 4)), 0);
        QCOMPARE(bar.HitTest(QPoint(r0.right, 4)), 1); // right edge is exclusive
        // The last tab has no neighbour to take over its right edge, so that column hits nothing.
        // The same goes for the row at the bar height and the row just above the tabs.
        QCOMPARE(bar.HitTest(QPoint(r1.right, 10)), -1);
        QCOMPARE(bar.HitTest(QPoint(10, h)), -1);
        QCOMPARE(bar.HitTest(QPoint(10, 3)), -1);
    }

    void shapes()
    {
        const CKpTaskbar::TabRect r{100, 4, 160, 29}; // h = 25
        // With true the left edge drops straight down at x = 100; with false it runs out to x =
        // 77, which is h - 2 pixels left of the tab's own rectangle. The other four points are the
        // same.
        QCOMPARE(CKpTaskbar::TabFillPolygon(r, true),
                 QPolygon({QPoint(161, 30), QPoint(160, 5), QPoint(104, 5), QPoint(100, 9), QPoint(100, 30)}));
        QCOMPARE(CKpTaskbar::TabFillPolygon(r, false),
                 QPolygon({QPoint(161, 30), QPoint(160, 5), QPoint(104, 5), QPoint(100, 9), QPoint(77, 30)}));
        // The slant goes from (102, 6) to (80, 28), 22 pixels down and 22 to the left, so it is a
        // 45-degree edge before the short foot at (76, 29).
        QCOMPARE(CKpTaskbar::TabOutline(r, false),
                 (QVector<QPoint>{{160, 28}, {160, 6}, {158, 4}, {107, 4}, {102, 6}, {80, 28}, {76, 29}}));
        QCOMPARE(CKpTaskbar::TabOutline(r, true),
                 (QVector<QPoint>{{160, 28}, {160, 6}, {158, 4}, {107, 4}, {102, 6}, {100, 9}, {100, 30}}));
        // The highlight lies just inside the outline: its slant, from (101, 8) to (80, 29), runs
        // parallel to it and one pixel further right.
        QCOMPARE(CKpTaskbar::TabHighlight(r, false), (QVector<QPoint>{{157, 5}, {106, 5}, {101, 8}, {80, 29}}));
    }

    void paintsTabColoursAndBand()
    {
        CKpTaskbar bar;
        bar.resize(400, 40);
        bar.AddTab(QStringLiteral("A"));
        bar.AddTab(QStringLiteral("B"));
        bar.SetGenderFlag(0);
        // The second tab is current after adding. Tab 0 has to be selected for its colour to fill
        // the area below the band.
        bar.SetCurSel(0);
        QImage image(bar.size(), QImage::Format_RGB32);
        // Black is none of the expected colours, so a pixel the bar left unpainted can't pass by
        // chance.
        image.fill(Qt::black);
        bar.render(&image);
        const int h = bar.BarHeight();
        const auto &r0 = bar.GetTab(0).rect;
        const auto &r1 = bar.GetTab(1).rect;
        // The bottom of a tab's gradient is the tab colour; the girls' colour for tab 0.
        QVERIFY(Near(QColor(image.pixel(r0.left + 3, h - 1)), 0x8AA8E4));
        QVERIFY(Near(QColor(image.pixel(r1.right - 5, h - 1)), CKpTaskbar::PaletteColor(1)));
        // The two colours have red and blue exchanged, a difference of 90 in each, so even a
        // tolerance of 30 keeps them apart.
        QVERIFY(!Near(QColor(image.pixel(r0.left + 3, h - 1)), 0xE4A88A, 30));
        // Below the band: the current tab's colour.
        QCOMPARE(QColor(image.pixel(200, h + 2)), Qc(0x8AA8E4));
        // The band keeps its construction colour at the bottom of the right end.
        QCOMPARE(bar.m_crBandBottom, COLORREF(0xE4A88A));
        QVERIFY(Near(QColor(image.pixel(390, h - 1)), 0xE4A88A));
        // The baseline under the tabs, and the current tab outlined in it.
        QCOMPARE(QColor(image.pixel(r1.right + 20, h)), Qc(bar.m_crBaseline));
        // The tab's right outline runs down the column at r0.right, and ten pixels below the top
        // is clear of its rounded corner.
        QCOMPARE(QColor(image.pixel(r0.right, r0.top + 10)), Qc(bar.m_crBaseline));
    }

    void selectedTabSlantIsDrawnOnTop()
    {
        CKpTaskbar bar;
        bar.resize(300, 40);
        bar.AddTab(QStringLiteral("First"));
        bar.AddTab(QStringLiteral("Second"));
        QImage image(bar.size(), QImage::Format_RGB32);
        bar.render(&image);
        // The second tab was added last and is therefore current. Its slant reaches left of its
        // own rectangle, so it would be lost if tab 0 were painted after it.
        const auto &r = bar.GetTab(1).rect;
        // On the 45-degree edge from (l + 2, t + 2) down to the left, over tab 0.
        QCOMPARE(QColor(image.pixel(r.left - 5, r.top + 9)), Qc(bar.m_crBaseline));
    }

    void noTabsPaintsGrey()
    {
        CKpTaskbar bar;
        bar.resize(200, 40);
        QImage image(bar.size(), QImage::Format_RGB32);
        bar.render(&image);
        // With no current tab there is no tab colour to use below the band, and a fixed grey takes
        // its place. BarHeight still gives a usable height for an empty bar.
        QCOMPARE(QColor(image.pixel(100, bar.BarHeight() + 3)), Qc(0xDCDCDC));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file has to be included
// after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestKpTaskbar)
#include "tst_kptaskbar.moc"
