// The owner-drawn buttons, the colour picker and its swatch menu.
#include "shell/ButtonColor.h"
#include "shell/ButtonMenu.h"
#include "shell/DCObjectSaver.h"
#include "shell/MenuColor.h"

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidgetAction>
#include <QtTest>

namespace {
// Answers the colour menu and the colour dialog without showing them.
class CTestColorButton : public CButtonColor
{
public:
    using CButtonColor::CButtonColor;
    // The command that the menu reports as chosen; 0 stands for a menu closed without a choice.
    int menuAnswer = 0;
    // True for OK, false for Cancel.
    bool dialogAnswer = false;
    COLORREF dialogColour = 0;
    QStringList ticked; // texts or colour names ticked in the last menu
    QList<int> ids;     // commands of the last menu, in order (0 for the separator)

protected:
    // Called with the menu already filled, so its entries and ticks can be recorded here before
    // the prepared answer goes back.
    int TrackMenu(QMenu *menu, QWidget *) override
    {
        ticked.clear();
        ids.clear();
        // Valid because the colour button builds a CMenuColor; GetItemData is needed from it
        // below.
        auto *colours = static_cast<CMenuColor *>(menu);
        for (QAction *a : menu->actions()) {
            const int id = COdMenu::CommandOf(a);
            ids << id;
            if (a->isChecked()) {
                // An entry without data gives null and is then recorded under its menu text.
                const auto *data = static_cast<const CMenuColor::CMenuData *>(colours->GetItemData(id));
                ticked << (data ? data->m_strName : a->text());
            }
        }
        return menuAnswer;
    }
    // Writes the colour only on OK, so a cancelled dialog leaves the caller's variable alone.
    bool ChooseCustomColor(COLORREF &colour) override
    {
        if (dialogAnswer)
            colour = dialogColour;
        return dialogAnswer;
    }
};

class CCountedData : public COdMenu::COdMenuData
{
public:
    // Keeps a reference to the counter, so the counter must outlive the data object.
    explicit CCountedData(int &alive) : m_alive(alive) { ++m_alive; }
    // Overrides a virtual destructor, so the count also drops when a menu deletes the object
    // through a base pointer.
    ~CCountedData() override { --m_alive; }
    int &m_alive;
};

QImage Render(QWidget &w)
{
    // The magenta ground makes pixels the widget did not paint stand out. render() runs the paint
    // code without showing the widget.
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    w.render(&image);
    return image;
}
} // namespace

// Qt Test runs each private slot as a test; a slot with the same name plus _data supplies its
// rows.
class TestButtons : public QObject
{
    Q_OBJECT
private slots:
    void standardColours()
    {
        const auto &c = StandardMenuColors();
        QCOMPARE(c.size(), 16);
        QCOMPARE(c.first().m_strName, QStringLiteral("Black"));
        QCOMPARE(c[9].m_strName, QStringLiteral("Red"));
        // In a COLORREF red is the low byte, so pure red is 0x0000FF and not 0xFF0000. Other tests
        // rely on Red standing at index 9.
        QCOMPARE(c[9].m_crColor, COLORREF(0x0000FF));
        QCOMPARE(c[13].m_strName, QStringLiteral("Fuschia"));
        QCOMPARE(c.last().m_crColor, COLORREF(0xFFFFFF));
        QVERIFY(&StandardMenuColors() == &c); // made once
    }

    void setColorBeforeShowOnlyStores()
    {
        CButtonColor button;
        QCOMPARE(button.GetColor(), COLORREF(0xFFFFFF));
        button.SetColor(0x123456);
        QCOMPARE(button.GetColor(), COLORREF(0x123456));
    }

    void menuTicks_data()
    {
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("white") << 0xFFFFFFu << "White";
        QTest::newRow("red") << 0x0000FFu << "Red";
        // Matches none of the 16 colours, so the tick goes to the custom entry.
        QTest::newRow("not a standard colour") << 0x010203u << "Custom Color...";
    }
    void menuTicks()
    {
        QFETCH(uint, colour);
        QFETCH(QString, ticked);
        CTestColorButton button;
        button.SetColor(colour);
        QSignalSpy clicks(&button, &QAbstractButton::clicked);
        // Runs the whole press and returns only once the menu has answered, so everything can be
        // checked right after it.
        QVERIFY(button.SetPushedState(true));
        QCOMPARE(button.ticked, QStringList{ticked});
        QList<int> expected;
        // The expected order: all standard colours, a separator recorded as 0, then the custom
        // entry.
        for (int id = ID_COLOR_FIRST; id <= ID_COLOR_LAST; ++id)
            expected << id;
        expected << 0 << ID_COLOR_CUSTOM;
        QCOMPARE(button.ids, expected);
        QCOMPARE(clicks.size(), 0); // nothing chosen: the parent hears nothing
        QCOMPARE(button.GetColor(), COLORREF(colour));
        // The button must not stay down after the menu has closed.
        QVERIFY(!button.IsPressed());
    }

    void choices_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("dialogOk");
        QTest::addColumn<uint>("after");
        // 0x800000 sets only the blue byte, to 0x80, which is navy.
        QTest::newRow("standard Navy") << ID_COLOR_FIRST + 4 << false << 0x800000u;
        QTest::newRow("custom, OK") << int(ID_COLOR_CUSTOM) << true << 0x345678u;
        QTest::newRow("custom, cancelled keeps the colour") << int(ID_COLOR_CUSTOM) << false << 0x00FF00u;
    }
    void choices()
    {
        QFETCH(int, command);
        QFETCH(bool, dialogOk);
        QFETCH(uint, after);
        CTestColorButton button;
        // The colour that the cancelled row expects to find again.
        button.SetColor(0x00FF00);
        button.menuAnswer = command;
        button.dialogAnswer = dialogOk;
        // Set for each row, so the cancelled one also shows that the dialog's colour is not taken
        // over.
        button.dialogColour = 0x345678;
        QSignalSpy clicks(&button, &QAbstractButton::clicked);
        button.SetPushedState(true);
        QCOMPARE(button.GetColor(), COLORREF(after));
        QCOMPARE(clicks.size(), 1); // also after a cancelled colour dialog
    }

    void pushedFalseDoesNothing()
    {
        CTestColorButton button;
        // A real choice is prepared: if the menu were run by mistake, the colour would turn black
        // and a click would be heard.
        button.menuAnswer = ID_COLOR_FIRST;
        QSignalSpy clicks(&button, &QAbstractButton::clicked);
        QVERIFY(!button.SetPushedState(false));
        QCOMPARE(clicks.size(), 0);
        QCOMPARE(button.GetColor(), COLORREF(0xFFFFFF));
    }

    void mousePressRunsThePress()
    {
        CTestColorButton button;
        button.resize(80, 24);
        button.menuAnswer = ID_COLOR_FIRST + 2;
        QSignalSpy clicks(&button, &QAbstractButton::clicked);
        // The menu runs on the press, not on the release, so the colour has changed before the
        // button is let go.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(button.GetColor(), COLORREF(0x008000));
        QCOMPARE(clicks.size(), 1);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicks.size(), 1); // the release adds nothing
    }

    void separatorGoesAtFirstPaintWithoutText()
    {
        CButtonMenu plain;
        plain.resize(60, 24);
        CButtonMenu titled(QStringLiteral("Options"));
        titled.resize(90, 24);
        // The choice is made while painting, so before the first paint even a button without text
        // still has its separator.
        QVERIFY(plain.HasSeparator());
        Render(plain);
        Render(titled);
        QVERIFY(!plain.HasSeparator());
        QVERIFY(titled.HasSeparator());
        plain.setText(QStringLiteral("Later"));
        Render(plain);
        QVERIFY(!plain.HasSeparator()); // decided once
    }

    void drawsTheArrowAndSeparator()
    {
        CButtonMenu button(QStringLiteral("More"));
        button.resize(100, 24);
        const QImage image = Render(button);
        // y0 is 11, the row where the arrow starts. It is placed from the right edge, so its
        // position follows the button's width.
        const int r = 100, y0 = (24 - 2) / 2;
        QCOMPARE(QColor(image.pixel(r - 10, y0)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(r - 9, y0 + 1)), QColor(Qt::black));
        // The separator is two columns wide, dark at 83 and light at 84; column 86 already shows
        // the plain button face.
        QCOMPARE(QColor(image.pixel(r - 17, 12)).rgb(), button.palette().color(QPalette::Dark).rgb());
        QCOMPARE(QColor(image.pixel(r - 16, 12)).rgb(), button.palette().color(QPalette::Midlight).rgb());
        QCOMPARE(QColor(image.pixel(r - 14, 12)).rgb(), button.palette().color(QPalette::Button).rgb());
    }

    void colourButtonShowsItsColour()
    {
        CButtonColor button;
        button.resize(60, 24);
        button.SetColor(0x0000FF); // red
        const QImage image = Render(button);
        // Content is the button less the 18-pixel arrow: {0, 0, 42, 24}; swatch {5, 5, 37, 19}.
        QCOMPARE(QColor(image.pixel(5, 5)), QColor(Qt::black));
        // Right and bottom are exclusive: the swatch ends with pixel (36, 18), and column 37 shows
        // the background.
        QCOMPARE(QColor(image.pixel(36, 18)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(20, 12)), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(37, 12)).rgb(), button.palette().color(QPalette::Base).rgb());
    }

    void menuMeasures()
    {
        COdMenu plain;
        int alive = 0;
        plain.AppendItem(1, new CCountedData(alive));
        // The plain menu has one fixed size for entries that carry data.
        QCOMPARE(plain.MeasureItem(1), QSize(200, 20));
        QCOMPARE(plain.MeasureItem(2), QSize()); // no data: nothing

        CMenuColor colours;
        colours.AppendItem(ID_COLOR_FIRST, new CMenuColor::CMenuData(StandardMenuColors().at(0)));
        // Measured with the font in use, so the expected width holds whatever font the machine
        // has.
        const int nameWidth = QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Black"));
        QCOMPARE(colours.MeasureItem(ID_COLOR_FIRST), QSize(nameWidth + 40, 16));
        int left = 0, right = 0;
        colours.GetSwatchBounds(left, right);
        QCOMPARE(left, 13);
        // The right bound is exclusive: the swatch covers columns 13 to 34 and is 22 pixels wide.
        QCOMPARE(right, 35);
    }

    void menuOwnsItsData()
    {
        // Declared outside the block, because the data objects still count down in it while the
        // menu is being destroyed.
        int alive = 0;
        {
            COdMenu menu;
            menu.AppendItem(1, new CCountedData(alive));
            menu.AppendItem(2, new CCountedData(alive));
            menu.AppendSeparator();
            QCOMPARE(alive, 2);
            QVERIFY(menu.GetItemData(2));
            // An unknown command gives null, not another entry's data.
            QVERIFY(!menu.GetItemData(3));
        }
        QCOMPARE(alive, 0);
    }

    void colourItemDrawing_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("plain") << false << false;
        QTest::newRow("selected and ticked") << true << true;
    }
    void colourItemDrawing()
    {
        QFETCH(bool, selected);
        QFETCH(bool, ticked);
        CMenuColor menu;
        menu.AppendItem(ID_COLOR_FIRST + 9, new CMenuColor::CMenuData(StandardMenuColors().at(9)));
        QImage image(120, 16, QImage::Format_RGB32);
        // A ground colour that no check expects, so an item that left its background unpainted
        // would fail.
        image.fill(Qt::magenta);
        {
            QPainter painter(&image);
            menu.DrawItem(painter, ID_COLOR_FIRST + 9, QRect(0, 0, 120, 16), selected, false, ticked);
        }
        const QColor background = menu.palette().color(selected ? QPalette::Highlight : QPalette::Button);
        // This pixel lies to the right of the swatch and the short name, so only the background
        // can show there.
        QCOMPARE(QColor(image.pixel(100, 1)).rgb(), background.rgb());
        QCOMPARE(QColor(image.pixel(13, 1)), QColor(Qt::black));  // swatch corner
        QCOMPARE(QColor(image.pixel(34, 14)), QColor(Qt::black)); // opposite corner
        QCOMPARE(QColor(image.pixel(24, 8)), QColor(Qt::red));
        // The first column past the swatch.
        QCOMPARE(QColor(image.pixel(35, 8)).rgb(), background.rgb());
        // The tick: (l + 4, m + 2) lies inside it.
        QCOMPARE(QColor(image.pixel(4, 10)).rgb(), ticked ? QColor(Qt::black).rgb() : background.rgb());
    }

    void trackReturnsTheClickedSwatch()
    {
        CMenuColor menu;
        for (int i = 0; i < 3; ++i)
            menu.AppendItem(ID_COLOR_FIRST + i, new CMenuColor::CMenuData(StandardMenuColors().at(i)));
        // Swatch entries are widget actions, and the click must go to the widget that such an
        // action holds.
        auto *green = qobject_cast<QWidgetAction *>(menu.FindItem(ID_COLOR_FIRST + 2));
        QVERIFY(green);
        // Track does not return until the menu closes, so the click has to be scheduled
        // beforehand; 50 ms gives the menu time to open. With the menu as context, the timer is
        // dropped if the menu is destroyed first.
        QTimer::singleShot(50, &menu, [green] {
            QWidget *item = green->defaultWidget();
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(5, 5));
        });
        QCOMPARE(menu.Track(QPoint(10, 10)), ID_COLOR_FIRST + 2);
    }

    void objectSaverRestores()
    {
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter painter(&image);
        // Pen and brush differ from the painter's defaults, so a saver that merely reset them
        // would be found out.
        painter.setPen(QPen(Qt::green, 3));
        painter.setBrush(Qt::blue);
        {
            CDCObjectSaver saver(painter);
            // Colours are passed as COLORREF: 0x0000FF is red here, and 0x00FF00 is green in
            // either byte order.
            saver.SetPen(Qt::DashLine, 2, 0x0000FF);
            saver.SetBrush(0x00FF00);
            QCOMPARE(painter.pen().color(), QColor(Qt::red));
            QCOMPARE(painter.pen().style(), Qt::DashLine);
            QCOMPARE(painter.brush().color(), QColor(Qt::green));
        }
        // The saver's destructor at the end of the block has put the old objects back, including
        // the pen's width.
        QCOMPARE(painter.pen().color(), QColor(Qt::green));
        QCOMPARE(painter.pen().width(), 3);
        QCOMPARE(painter.brush().color(), QColor(Qt::blue));
    }
};

// Creates the application object that the widgets, fonts and timers above need.
QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
