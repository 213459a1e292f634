// The trend plot as the user meets it: dragging and resizing the tile, the double-click that
// opens the settings, "plotsettings.dat" across runs (and the files it refuses), the settings
// dialog, the Plot pane's lists, ranges and stored choices, printing, the BMP and the gallery.
#include "../framework/helper_gallery.h"

#include "panes/PlotSettings.h"
#include "panes/PlotWnd.h"
#include "panes/PlotWndFrm.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/ButtonColor.h"
#include "shell/MessageSink.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtEndian>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A girl with entries from 6 months to 11 years (owned by the fixture).
struct Person
{
    CPersonItemData person;
    std::vector<std::unique_ptr<CEntryItemData>> entries;

    Person()
    {
        person.m_firstName = QStringLiteral("Anna");
        person.m_lastName = QStringLiteral("Smith");
        person.m_gender = 0;
        person.m_birthday = QDate(2012, 4, 3);
        struct Visit
        {
            double years, kg, cm, cholesterol, weightZ;
        };
        // Three visits carry a cholesterol reading, 171 being the highest, and -1 marks the rest.
        // The tallest height is 143. The range checks further down depend on these two maxima.
        const Visit visits[] = {{0.5, 7.6, 66, -1, 0.2},   {1, 9.1, 74, -1, 0.5},     {2, 11.8, 86, -1, 0.9},
                                {4, 16, 102, -1, 0.6},     {6, 20.5, 115, 150, 0.3}, {8, 25.8, 127, 162, 0.1},
                                {9.5, 30.2, 134, -1, 0.4}, {11, 36, 143, 171, 0.7}};
        for (const Visit &v : visits) {
            auto e = std::make_unique<CEntryItemData>();
            // Ages are kept in days: half a year becomes 182.625.
            e->m_age = v.years * 365.25;
            e->m_weight = v.kg;
            e->m_height = v.cm;
            e->m_totalCholesterol = v.cholesterol;
            e->m_results.flags = RESULT_WFA_Z;
            e->m_results.wfaZ = v.weightZ;
            // The person gets the raw pointer before the unique_ptr is moved, since e is null
            // afterwards. The entry itself stays at its heap address, also when the vector grows.
            AddEntrySortedByAge(&person, e.get());
            entries.push_back(std::move(e));
        }
    }
};

// A straight line instead of the normal distribution, so expected values can be worked out by
// hand: a z-score of 0.2 gives 56 and the highest one, 0.9, gives 77.
double Percentile(double z)
{
    return 50 + 30 * z;
}

// A file that cannot be opened gives an empty array, so callers compare the size before they read
// at fixed offsets.
QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder is made first because QFile does not create missing ones. A failing QVERIFY returns
// from this helper alone; the calling test is marked as failed but runs on.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A plot window of 600 x 500 under a plain parent, with its settings in a temporary folder.
struct Window
{
    // The parent must be declared before the window. Members are destroyed in reverse order, so
    // the window leaves its parent in time; otherwise the parent would try to delete a child that
    // was not allocated with new.
    QWidget parent;
    CPlotWnd wnd;

    Window(const QString &user, const QString &program)
    {
        parent.resize(600, 500);
        // The folders are set before the window is sized and created, so that settings are looked
        // up in the test's folder from the start. The window writes its file there when it is
        // destroyed, which is why tests put it in a block of its own.
        wnd.SetSettingsFolders(user, program);
        wnd.setParent(&parent);
        wnd.setGeometry(0, 0, 600, 500);
        wnd.Create(&parent);
    }
    void Show()
    {
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
    }
};

} // namespace

class TestPlotPane : public QObject
{
    Q_OBJECT

    CSettingsSandbox *m_sandbox = nullptr;
    // Each test gets a new folder, so no settings file is left from an earlier one. The windows
    // are locals of the tests and have written their files by the time cleanup() deletes it.
    QTemporaryDir *m_dir = nullptr;
    QString User() const { return m_dir->filePath(QStringLiteral("user")); }
    QString Program() const { return m_dir->filePath(QStringLiteral("program")); }
    QString UserFile() const { return User() + QStringLiteral("/plotsettings.dat"); }

private slots:
    void init()
    {
        m_sandbox = new CSettingsSandbox;
        m_dir = new QTemporaryDir;
    }
    void cleanup()
    {
        delete m_dir;
        delete m_sandbox;
    }

    void trackerDrags_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        // The QRect merely carries four numbers: its width and height are the right and bottom
        // edges, and the test turns them back into a CQWRect.
        QTest::addColumn<QRect>("expected"); // left, top, right, bottom as x, y, w, h
        QTest::addColumn<int>("selected");
        // The tile starts at 72, 40, 538, 420.
        QTest::newRow("move inside is kept") << QPoint(300, 200) << QPoint(320, 210) << QRect(92, 50, 558, 430) << 1;
        // Moving by 100 would put the right edge at 638 in a window 600 wide. The whole move is
        // taken back; the tile is not pushed against the edge.
        QTest::newRow("move outside is undone") << QPoint(300, 200) << QPoint(400, 200) << QRect(72, 40, 538, 420) << 1;
        // The top edge would land at 40 - 50 = -10.
        QTest::newRow("move above the top is undone") << QPoint(300, 200) << QPoint(300, 150) << QRect(72, 40, 538, 420) << 1;
        // Both edges follow the handle: 538 - 50 = 488 and 420 - 40 = 380.
        QTest::newRow("corner handle resizes") << QPoint(535, 417) << QPoint(485, 377) << QRect(72, 40, 488, 380) << 1;
        // A side handle moves one edge: left becomes 72 - 50 = 22, and the 70 pixels downwards
        // have no effect.
        QTest::newRow("left handle resizes") << QPoint(74, 230) << QPoint(24, 300) << QRect(22, 40, 538, 420) << 1;
        QTest::newRow("click outside deselects") << QPoint(20, 20) << QPoint(40, 40) << QRect(72, 40, 538, 420) << 0;
    }
    void trackerDrags()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(QRect, expected);
        QFETCH(int, selected);
        Window w(User(), Program());
        w.Show();
        QCOMPARE(w.wnd.Tile().GetRect(), CQWRect(72, 40, 538, 420));
        // The tile must be selected before the press, because the handles answer a hit test only
        // then; unselected, the corner and left rows would be moves.
        w.wnd.Tile().SetSelected(1);
        QTest::mousePress(&w.wnd, Qt::LeftButton, {}, press);
        // A stop halfway gives the tracker more than one step, as in a real drag, so the result
        // must depend on the total distance and not on the last step.
        QTest::mouseMove(&w.wnd, (press + release) / 2);
        QTest::mouseMove(&w.wnd, release);
        QTest::mouseRelease(&w.wnd, Qt::LeftButton, {}, release);
        QCOMPARE(w.wnd.Tile().GetRect(),
                 CQWRect(expected.x(), expected.y(), expected.width(), expected.height()));
        QCOMPARE(w.wnd.Tile().IsSelected(), selected);
        QVERIFY(!w.wnd.Tile().IsTracking());
    }

    void trackerDrawsItsSelection()
    {
        Window w(User(), Program());
        QImage image(600, 500, QImage::Format_RGB32);
        // Painter and wrapper live inside the lambda, so painting has ended before the pixels are
        // read.
        auto draw = [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            CQWDraw dc(painter);
            w.wnd.Tile().DrawTrackerRect(dc);
        };
        w.wnd.Tile().SetSelected(1);
        draw();
        QCOMPARE(image.pixelColor(73, 41), QColor(Qt::black)); // corner handle
        QCOMPARE(image.pixelColor(304, 41), QColor(Qt::black)); // top handle
        w.wnd.Tile().SetSelected(0);
        draw();
        QCOMPARE(image.pixelColor(73, 41), QColor(Qt::white));
        QCOMPARE(image.pixelColor(200, 40), QColor(Qt::white)); // no border
        // The same point is part of the tile's middle while unselected and a resize handle once
        // selected, so the hit test matches what is drawn.
        QCOMPARE(w.wnd.Tile().HitTest(QPoint(73, 41)), int(CKpTracker::hitMiddle));
        w.wnd.Tile().SetSelected(1);
        QCOMPARE(w.wnd.Tile().HitTest(QPoint(73, 41)), int(CKpTracker::hitTopLeft));
        QCOMPARE(w.wnd.Tile().HitTest(QPoint(20, 20)), int(CKpTracker::hitNothing));
        // A rectangle wider than the window is refused.
        w.wnd.Tile().SetRect(CQWRect(0, 0, 601, 100));
        QCOMPARE(w.wnd.Tile().GetRect(), CQWRect(72, 40, 538, 420));
    }

    void doubleClickOpensTheSettingsOfASelectedTile()
    {
        Window w(User(), Program());
        w.Show();
        int runs = 0;
        // The hook takes the place of the modal dialog, which would block the test. It changes the
        // state and then answers IDCANCEL, so the change must not reach the tile.
        w.wnd.Tile().m_runSettingsDialog = [&runs](CPlotSettingsState &s) {
            ++runs;
            s.m_showGrid = 0;
            return int(IDCANCEL);
        };
        w.wnd.Tile().SetSelected(0);
        QTest::mouseDClick(&w.wnd, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseRelease(&w.wnd, Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(runs, 0);
        // A single click selects the tile, which is what the second double-click needs to open the
        // settings.
        QTest::mouseClick(&w.wnd, Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(w.wnd.Tile().IsSelected(), 1);
        QTest::mouseDClick(&w.wnd, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseRelease(&w.wnd, Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(runs, 1);
        QCOMPARE(w.wnd.Tile().Settings().showGrid, 1); // cancelled
    }

    void settingsFileAcrossRuns()
    {
        CQWRect moved;
        {
            Window w(User(), Program());
            // Without a file the tile takes the rectangle the window derives from its size.
            QCOMPARE(w.wnd.Tile().GetRect(), w.wnd.GetPlotRect()); // first run: no file
            _TAGPlotSettings s;
            s.showLines = 0;
            s.colors[3] = 0x00AA00;
            w.wnd.Tile().SetSettings(s);
            w.wnd.Tile().SetRect(CQWRect(80, 50, 500, 400));
            w.wnd.Tile().SetSelected(1);
            moved = w.wnd.Tile().GetRect();
        }
        // The file exists only now: the window wrote it on leaving the block above.
        const QByteArray saved = FileBytes(UserFile());
        // The layout is fixed at 184 bytes, little-endian on any machine. The left edge is at
        // offset 32 and the number of colours, 19, at 48. The size is compared first, so the reads
        // below stay inside the array.
        QCOMPARE(saved.size(), 184);
        QCOMPARE(qFromLittleEndian<qint32>(saved.constData() + 4), 1);
        QCOMPARE(qFromLittleEndian<qint32>(saved.constData() + 32), 80);
        QCOMPARE(qFromLittleEndian<qint32>(saved.constData() + 48), 19);
        QCOMPARE(qFromLittleEndian<qint32>(saved.constData() + 132), 0);
        QVERIFY(!QFile::exists(Program() + QStringLiteral("/plotsettings.dat")));

        Window again(User(), Program());
        QCOMPARE(again.wnd.Tile().Settings().showLines, 0);
        QCOMPARE(again.wnd.Tile().Settings().colors[3], COLORREF(0x00AA00));
        QCOMPARE(again.wnd.Tile().IsSelected(), 1);
        QCOMPARE(again.wnd.Tile().GetRect(), moved); // until the window is next sized
        // Sizing the window works the tile out afresh and drops the stored rectangle. The margins
        // are 72 left, 40 top, 62 right and 80 bottom: 640 - 62 = 578 and 480 - 80 = 400.
        again.wnd.MoveWindow(QRect(0, 0, 640, 480));
        QCOMPARE(again.wnd.Tile().GetRect(), CQWRect(72, 40, 578, 400));
    }

    void refusedSettingsFiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("short") << 0;
        QTest::newRow("long") << 1;
        QTest::newRow("25 colours") << 2;
        QTest::newRow("flag out of range") << 3;
        QTest::newRow("colour out of range") << 4;
        QTest::newRow("inverted rectangle") << 5;
        QTest::newRow("empty") << 6;
    }
    void refusedSettingsFiles()
    {
        QFETCH(int, kind);
        QByteArray good;
        {
            Window w(User(), Program());
            _TAGPlotSettings s;
            // The grid is switched off so that the good image differs from the built-in settings.
            // If a damaged copy were taken even in part, the comparison with the defaults would
            // show it.
            s.showGrid = 0;
            w.wnd.Tile().SetSettings(s);
            good = w.wnd.SettingsImage();
        }
        QCOMPARE(good.size(), 184);
        QByteArray bad = good;
        switch (kind) {
        case 0: bad = good.left(120); break;
        case 1: bad = good + QByteArray(16, '\0'); break;
        case 2:
            // The length stays at 184 and just the count is wrong, so the size check alone cannot
            // catch this one.
            qToLittleEndian<qint32>(25, bad.data() + 48);
            break;
        case 3: qToLittleEndian<qint32>(7, bad.data() + 136); break;
        // One more than 0x00FFFFFF, the largest value that fits in three colour bytes.
        case 4: qToLittleEndian<quint32>(0x01000000, bad.data() + 56); break;
        case 5: qToLittleEndian<qint32>(10, bad.data() + 40); break; // right left of left
        case 6: bad.clear(); break;
        }
        // This overwrites the file the first window left behind. For the last kind the file exists
        // with no bytes in it, which is not the same case as a missing file.
        WriteBytes(UserFile(), bad);
        Window w(User(), Program());
        // One bad field refuses the whole file: the grid flag is intact in several of the damaged
        // images, yet it is back at its default here.
        QCOMPARE(w.wnd.Tile().Settings(), _TAGPlotSettings()); // the built-in settings
        QCOMPARE(w.wnd.Tile().GetRect(), w.wnd.GetPlotRect());
        QVERIFY(w.wnd.IsInitialised());
        // The good image is taken as it stands.
        QVERIFY(w.wnd.ApplySettingsImage(good));
        QCOMPARE(w.wnd.Tile().Settings().showGrid, 0);
    }

    void programFolderCopyOnlyWithoutTheUsers()
    {
        QByteArray image;
        {
            Window w(User(), Program());
            _TAGPlotSettings s;
            s.textColor = 0x0000FF;
            w.wnd.Tile().SetSettings(s);
            image = w.wnd.SettingsImage();
        }
        // The window above left a user's file when it was destroyed. It has to go, or the program
        // folder's copy would never be consulted.
        QFile::remove(UserFile());
        WriteBytes(Program() + QStringLiteral("/plotsettings.dat"), image);
        {
            Window w(User(), Program());
            QCOMPARE(w.wnd.Tile().Settings().textColor, COLORREF(0x0000FF));
            _TAGPlotSettings s;
            s.textColor = 0x00FF00;
            w.wnd.Tile().SetSettings(s);
        }
        // Written to the user's folder; the installation's copy is left alone.
        QCOMPARE(FileBytes(Program() + QStringLiteral("/plotsettings.dat")), image);
        // Now both folders hold a file, and the user's one wins.
        Window w(User(), Program());
        QCOMPARE(w.wnd.Tile().Settings().textColor, COLORREF(0x00FF00));
    }

    void settingsDialog()
    {
        CPlotSettingsState state;
        state.DefaultColors();
        // With m_useMaxX set, the X fields are locked and show the range of the data with two
        // decimals. Y does not use the range, so its fields are open and keep the text given.
        state.m_maxXRangeMinimum = 0.5;
        state.m_maxXRangeMaximum = 12.25;
        state.m_useMaxX = 1;
        state.m_useMaxY = 0;
        state.m_yFrom = QStringLiteral("3.00");
        CPlotSettings dialog(state);
        QVERIFY(!dialog.XFromEdit()->isEnabled());
        QCOMPARE(dialog.XFromEdit()->text(), QStringLiteral("0.50"));
        QCOMPARE(dialog.XToEdit()->text(), QStringLiteral("12.25"));
        QVERIFY(dialog.YFromEdit()->isEnabled());
        QCOMPARE(dialog.YFromEdit()->text(), QStringLiteral("3.00"));
        // Clearing the box unlocks the fields but leaves the range in them as a starting point for
        // typing.
        dialog.UseMaxXBox()->click();
        QVERIFY(dialog.XFromEdit()->isEnabled());
        QCOMPARE(dialog.XFromEdit()->text(), QStringLiteral("0.50"));
        dialog.XFromEdit()->setText(QStringLiteral("1.5"));

        CButtonColor *weight = dialog.ColorButton(1);
        weight->SetColor(0x0000FF);
        // SetColor() changes the button alone; the dialog copies the colour into its state when
        // the button reports a click.
        Q_EMIT weight->clicked(false);
        QCOMPARE(dialog.State().m_colors[1], COLORREF(0x0000FF));
        dialog.DefaultColorsButton()->click();
        QCOMPARE(dialog.State().m_colors[1], COLORREF(0x000000));
        QCOMPARE(weight->GetColor(), COLORREF(0x0000FF)); // the button keeps its colour
        // The swatch beside the button is painted from the dialog's state, so it is black again
        // although the button still holds the other colour.
        const QImage shot = dialog.grab().toImage();
        const QRect b = weight->geometry();
        QCOMPARE(shot.pixelColor(b.right() + 1 + 10 + 20, b.center().y()), QColor(Qt::black)); // the swatch
        QCOMPARE(shot.pixelColor(b.right() + 1 + 10, b.center().y()), QColor(Qt::white));      // its rim

        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.State().m_useMaxX, 0);
        QCOMPARE(dialog.State().m_xFrom, QStringLiteral("1.5"));
        QCOMPARE(dialog.State().m_colors[1], COLORREF(0x000000));

        CPlotSettings cancelled(state);
        cancelled.XFromEdit()->setText(QStringLiteral("9"));
        cancelled.reject();
        // The text typed before reject() is dropped. Nor does the 1.5 accepted in the first dialog
        // appear, so that dialog must have left the caller's state alone.
        QCOMPARE(cancelled.State().m_xFrom, QStringLiteral("0.50"));
    }

    void paneListsRangesAndStoredChoices()
    {
        // The X variable is stored in the high word, here 3 for height. The Y setting is a bit
        // mask by list row: 6 = 2 + 4 checks rows 1 and 2, weight percentile and height.
        WriteSettingDword(QLatin1String(SettingName::PLOTGBX), 0x00030000);
        WriteSettingDword(QLatin1String(SettingName::PLOTGBY), 6);
        Person p;
        {
            QWidget parent;
            CPlotWndFrm pane;
            // The conversion is set before a person is loaded, since the percentiles of the
            // records are computed with it.
            pane.SetPercentileFromZ(Percentile);
            pane.PlotWindow().SetSettingsFolders(User(), Program());
            QVERIFY(pane.Create(&parent));
            QCOMPARE(pane.XList()->count(), 11);
            QCOMPARE(pane.XList()->itemText(0), QStringLiteral("Age"));
            QCOMPARE(pane.SelectedXVariable(), int(PLOT_HEIGHT));
            QCOMPARE(pane.YList()->topLevelItemCount(), 16);
            QCOMPARE(pane.YList()->headerItem()->text(0), QStringLiteral("Data Source"));
            QCOMPARE(pane.CheckedMask(), 6u);

            pane.XList()->setCurrentIndex(pane.XList()->findData(int(PLOT_AGE)));
            pane.LoadPerson(&p.person);
            QCOMPARE(pane.RecordCount(), 8);
            QVERIFY(pane.PersonText().contains(QStringLiteral("Anna Smith")));
            QVERIFY(pane.PersonText().contains(QStringLiteral("4/3/2012")));
            QVERIFY(pane.PersonText().endsWith(QStringLiteral("F")));
            const auto &records = pane.State().m_records;
            for (std::size_t i = 1; i < records.size(); ++i)
                QVERIFY(records[i - 1].age <= records[i].age);
            // The highest percentile is 50 + 30 x 0.9 = 77, so the height of 143 decides the
            // maximum.
            QCOMPARE(pane.State().m_overallMax, 143.0); // weight percentile and height
            QCOMPARE(pane.State().m_records[0].weightPercentile, 56.0);

            // Checking total cholesterol widens the range; unchecking keeps it as wide.
            pane.YList()->topLevelItem(15)->setCheckState(0, Qt::Checked);
            pane.Refresh();
            // Row 15 adds the cholesterol readings, and the highest, 171, exceeds 143.
            QCOMPARE(pane.State().m_overallMax, 171.0);
            pane.YList()->topLevelItem(15)->setCheckState(0, Qt::Unchecked);
            pane.Refresh();
            QCOMPARE(pane.State().m_overallMax, 171.0);

            // Closing with X = "Waist", Weight and Height checked.
            pane.XList()->setCurrentIndex(pane.XList()->findData(int(PLOT_WAIST)));
            for (int i = 0; i < 16; ++i)
                pane.YList()->topLevelItem(i)->setCheckState(0, i == 0 || i == 2 ? Qt::Checked : Qt::Unchecked);
        }
        // The pane stores its choices when it is destroyed, so the settings are read after the
        // block has ended.
        quint32 value = 0;
        QVERIFY(ReadSettingDword(QLatin1String(SettingName::PLOTGBX), value));
        QCOMPARE(value, 0x00070000u);
        QVERIFY(ReadSettingDword(QLatin1String(SettingName::PLOTGBY), value));
        // Rows 0 and 2 are checked: 1 + 4 = 5.
        QCOMPARE(value, 5u);
        QVERIFY(ReadSettingDword(QLatin1String(SettingName::PLOTGMF), value));
        QCOMPARE(value, 0x00010000u); // female
        QCOMPARE(FileBytes(UserFile()).size(), 184);
    }

    void xSettingOutsideTheListPlotsByAge()
    {
        WriteSettingDword(QLatin1String(SettingName::PLOTGBX), 0x00050000); // BMI is no X choice
        Person p;
        QWidget parent;
        CPlotWndFrm pane;
        pane.PlotWindow().SetSettingsFolders(User(), Program());
        pane.Create(&parent);
        QCOMPARE(pane.SelectedXVariable(), -1);
        parent.resize(800, 600);
        pane.setGeometry(0, 0, 800, 600);
        parent.show();
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        pane.LoadPerson(&p.person);
        pane.PlotImage();
        // With no entry selected the pane falls back to age instead of plotting nothing.
        QCOMPARE(pane.PlotWindow().Tile().GetXVariable(), int(PLOT_AGE));
    }

    void saveBitmapPrintAndGallery()
    {
        Person p;
        QWidget parent;
        parent.resize(900, 700);
        CPlotWndFrm pane;
        CRecordingMessageSink sink;
        pane.SetMessageSink(&sink);
        pane.SetPercentileFromZ(Percentile);
        pane.PlotWindow().SetSettingsFolders(User(), Program());
        pane.Create(&parent);
        pane.setGeometry(0, 0, 900, 700);
        parent.show();
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        for (int i = 0; i < 16; ++i)
            pane.YList()->topLevelItem(i)->setCheckState(0, i == 0 || i == 1 || i == 15 ? Qt::Checked : Qt::Unchecked);
        pane.LoadPerson(&p.person);
        // The person's text and the lists take the top 115 pixels, leaving 585 of 700 for the
        // plot. The tile then ends at 900 - 62 = 838 and 585 - 80 = 505.
        QCOMPARE(pane.PlotWindow().geometry(), QRect(0, 115, 900, 585));
        QCOMPARE(pane.PlotWindow().Tile().GetRect(), CQWRect(72, 40, 838, 505));

        const QImage image = pane.PlotImage();
        QCOMPARE(image.size(), QSize(900, 585));
        // The weight series is drawn in black inside the frame, the background stays white.
        const CQWRect area = pane.PlotWindow().Tile().GetPlotArea();
        // Each comparison adds 0 or 1, so this counts black pixels. The limit of 50 is loose on
        // purpose: it shows that something was drawn without fixing the exact line.
        int dark = 0;
        for (int x = area.left; x < area.right; ++x)
            for (int y = area.top; y <= area.bottom; ++y)
                dark += image.pixelColor(x, y) == QColor(Qt::black);
        QVERIFY(dark > 50);
        QCOMPARE(image.pixelColor(area.left + 4, area.bottom - 4), QColor(Qt::white));
        // The gallery shows the whole tab: the person, the lists and the plot.
        QVERIFY(QDir().mkpath(GalleryFolder()));
        QVERIFY(pane.grab().toImage().save(GalleryFolder() + QStringLiteral("/trend_plot.png")));

        const QString bmp = m_dir->filePath(QStringLiteral("plot.bmp"));
        pane.SaveBitmap(bmp);
        const QByteArray bytes = FileBytes(bmp);
        QVERIFY(bytes.startsWith("BM"));
        // A BMP file keeps its width as a little-endian number at offset 18; it must equal the
        // width of the plot window.
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 18), 900);
        QVERIFY(sink.Texts().isEmpty());

        const QString pdf = m_dir->filePath(QStringLiteral("plot.pdf"));
        int asked = 0;
        QPair<int, int> range;
        // The hook takes the place of the print dialog. It notes the page range offered, sends the
        // output to a PDF file and returns true to go ahead.
        pane.PlotWindow().m_askPrinter = [&](QPrinter &printer) {
            ++asked;
            range = {printer.fromPage(), printer.toPage()};
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        pane.PrintPlot();
        QCOMPARE(asked, 1);
        QCOMPARE(range, qMakePair(1, 1));
        const QByteArray doc = FileBytes(pdf);
        QVERIFY(doc.startsWith("%PDF"));
        // Counts the page objects in the PDF. The [^s] at the end skips the /Pages node, which
        // would otherwise be counted as a second page.
        QCOMPARE(QString::fromLatin1(doc).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);

        // Cancelled: nothing printed.
        QFile::remove(pdf);
        // Returning false means the user cancelled. The earlier PDF was deleted first, so a file
        // found afterwards could only come from a print that went ahead.
        pane.PlotWindow().m_askPrinter = [](QPrinter &) { return false; };
        pane.PrintPlot();
        QVERIFY(!QFile::exists(pdf));

        // "Plot settings" runs the tile's dialog.
        int runs = 0;
        pane.PlotWindow().Tile().m_runSettingsDialog = [&runs](CPlotSettingsState &s) {
            ++runs;
            s.m_showSymbols = 0;
            return int(IDOK);
        };
        pane.OnPlotSettings();
        QCOMPARE(runs, 1);
        QCOMPARE(pane.PlotWindow().Tile().Settings().showSymbols, 0);
    }

    void printingFitsAWideWindowOnThePage_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 700;
        QTest::newRow("wide") << 1800;
    }
    void printingFitsAWideWindowOnThePage()
    {
        QFETCH(int, width);
        Window w(User(), Program());
        w.wnd.MoveWindow(QRect(0, 0, width, 600));
        // Without a pane only the selection outline is drawn: select the tile to see its edges.
        w.wnd.Tile().SetSelected(1);
        // A letter page at 100 dots per inch: 1000 logical units span its width.
        QImage page(850, 1100, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            w.wnd.PrintPage(painter, page);
        }
        // Finds the rightmost column that is not white. If nothing was drawn it stays at -1, which
        // fails both checks below.
        int right = -1;
        for (int x = 0; x < page.width(); ++x)
            for (int y = 0; y < page.height(); ++y)
                if (page.pixelColor(x, y) != QColor(Qt::white))
                    right = std::max(right, x);
        const int originX = int(850 * 0.1176) / 2;
        const int tileRight = width - CPlotWnd::kRightMargin;
        // The origin is int(99.96) / 2 = 49. At 700 wide the tile ends at 638, printed at 49 + 638
        // x 0.85 = 591. At 1800 it ends at 1738, which would print at 1526 on a page 850 wide, so
        // it has to be scaled down to end between 700 and 801.
        if (width == 700)
            QVERIFY(qAbs(right - (originX + tileRight * 0.85)) <= 2); // the printer mapping alone
        else
            QVERIFY(right < 850 - originX && right > 700); // scaled onto the page
    }
};

QTEST_MAIN(TestPlotPane)
#include "tst_plot_pane.moc"
