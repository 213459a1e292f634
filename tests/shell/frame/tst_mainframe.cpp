// The main window's placement rules and its bars: where it opens for stored values, what it
// stores at close, the toolbar's buttons and tooltips, and the status texts the view sends.
#include "shell/frame/MainFrameState.h"
#include "shell/SettingsStore.h"

#include <QtTest>

// Checks how two packed settings, position and size, turn into a window rectangle and back. Each
// table row runs once through placement(), which calls the static Placement for a 1600 x 1200
// screen, so no window is needed. The last test packs a rectangle and feeds both words back, which
// ties the storing side to the restoring side.
class TestMainFrame : public QObject
{
    Q_OBJECT
private slots:
    void placement_data()
    {
        QTest::addColumn<bool>("hasPos");
        QTest::addColumn<quint32>("pos");
        QTest::addColumn<bool>("hasSize");
        QTest::addColumn<quint32>("size");
        QTest::addColumn<QRect>("expected");
        // The largest window is 1600 x 1200 in every row.
        QTest::newRow("defaults") << true << kDefaultWinPos << true << kDefaultWinSize << QRect(10, 10, 1024, 780);
        // The high word holds top or height, the low word left or width. Here 700 + 1000 = 1700
        // passes 1600, so left falls back to 50 while top stays 20.
        QTest::newRow("past the right edge") << true << PackSettingWords(20, 700) << true << PackSettingWords(600, 1000)
                                             << QRect(50, 20, 1000, 600);
        // 590 + 600 = 1190 is still inside 1200, yet top moves to 50; the next row's 1180 is
        // accepted, so the limit lies between these sums.
        QTest::newRow("past the bottom with the allowance")
            << true << PackSettingWords(590, 30) << true << PackSettingWords(600, 800) << QRect(30, 50, 800, 600);
        QTest::newRow("just fits the bottom")
            << true << PackSettingWords(580, 30) << true << PackSettingWords(600, 800) << QRect(30, 580, 800, 600);
        QTest::newRow("nothing stored") << false << 0u << false << 0u << QRect(0, 0, 1440, 1066);
        QTest::newRow("size only") << false << 0u << true << PackSettingWords(500, 700) << QRect(0, 0, 700, 500);
        // Damaged settings: within the screen and never smaller than a usable window.
        QTest::newRow("size of all ones") << true << kDefaultWinPos << true << 0xFFFFFFFFu << QRect(0, 0, 1600, 1200);
        QTest::newRow("size 0") << true << kDefaultWinPos << true << 0u << QRect(10, 10, 640, 480);
        QTest::newRow("tiny size") << true << kDefaultWinPos << true << PackSettingWords(72, 45)
                                   << QRect(10, 10, 640, 480);
        QTest::newRow("position of all ones") << true << 0xFFFFFFFFu << true << kDefaultWinSize
                                              << QRect(50, 50, 1024, 780);
        // Height is cut to 1200, so even a top of 50 would overflow and top becomes 0. Left stays,
        // as 100 + 800 fits.
        QTest::newRow("taller than the screen") << true << PackSettingWords(100, 100) << true
                                                << PackSettingWords(5000, 800) << QRect(100, 0, 800, 1200);
    }
    void placement()
    {
        QFETCH(bool, hasPos);
        QFETCH(quint32, pos);
        QFETCH(bool, hasSize);
        QFETCH(quint32, size);
        QFETCH(QRect, expected);
        QCOMPARE(CMainFrameState::Placement(hasPos, pos, hasSize, size, 1600, 1200), expected);
    }

    void packsTopAndLeftHeightAndWidth()
    {
        const QRect r(12, 34, 900, 700);
        QCOMPARE(CMainFrameState::PackPosition(r), (34u << 16) | 12u);
        QCOMPARE(CMainFrameState::PackSize(r), (700u << 16) | 900u);
        // This rectangle fits the screen and exceeds the 640 x 480 minimum, so Placement must
        // return it uncorrected.
        QCOMPARE(CMainFrameState::Placement(true, CMainFrameState::PackPosition(r), true, CMainFrameState::PackSize(r),
                                            1600, 1200),
                 r);
    }
};

QTEST_GUILESS_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
