// The progress window: its texts and bar, and its life under the owner's control.
#include "shell/ProgressWndThead.h"

#include <QImage>
#include <QtTest>

// Checks the progress window first as plain arithmetic, then as painted pixels, and last through
// CProgressWndThead, which creates, shows, hides and ends it. The owner must be set before
// CreateThread, and the window pointer holds until PostQuitAndWait or the owner's destruction.
class TestProgressWnd : public QObject
{
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bar"); // in a client area 200 pixels wide
        QTest::newRow("nothing done") << 0 << 1 << "0%" << 0;
        QTest::newRow("three of four") << 3 << 4 << "75%" << 150;
        // Both results round down: 200 / 3 = 66.7 gives 66%, and 200 * 2 / 3 = 133.3 gives 133
        // pixels.
        QTest::newRow("two of three truncates") << 2 << 3 << "66%" << 133;
        // A maximum of 0 or less gives no progress whatever the position, so nothing is divided by
        // it.
        QTest::newRow("maximum 0") << 5 << 0 << "0%" << 0;
        QTest::newRow("negative maximum") << 5 << -2 << "0%" << 0;
        QTest::newRow("all done") << 7 << 7 << "100%" << 200;
    }
    void texts()
    {
        QFETCH(int, position);
        QFETCH(int, maximum);
        QFETCH(QString, text);
        QFETCH(int, bar);
        QCOMPARE(CWProgressDlg::ProgressText(position, maximum), text);
        QCOMPARE(CWProgressDlg::BarWidth(200, position, maximum), bar);
    }

    void paintsBarOverTheFraction()
    {
        CWProgressDlg window;
        window.resize(200, 30);
        // Three quarters of 200 pixels puts the end of the bar at x = 150; the pixels tested at
        // 148 and 152 lie on either side of it.
        window.m_nPosition = 3;
        window.m_nMaximum = 4;
        QImage image(200, 30, QImage::Format_RGB32);
        image.fill(Qt::black);
        window.render(&image);
        const QColor highlight = window.palette().color(QPalette::Highlight);
        const QColor base = window.palette().color(QPalette::Base);
        QCOMPARE(QColor(image.pixel(2, 2)), highlight);
        QCOMPARE(QColor(image.pixel(148, 2)), highlight);
        QCOMPARE(QColor(image.pixel(152, 2)), base);
        QCOMPARE(QColor(image.pixel(198, 28)), base);
    }

    void ownerShowsMovesUpdatesAndHides()
    {
        QWidget owner;
        owner.resize(400, 200);
        owner.show();
        CProgressWndThead progress;
        progress.m_pOwner = &owner;
        QVERIFY(progress.GetProgressWnd() == nullptr);
        QVERIFY(progress.CreateThread());
        CWProgressDlg *window = progress.GetProgressWnd();
        QVERIFY(window);
        // The window is created hidden and waits for ShowAt to give it a place.
        QVERIFY(!window->isVisible());
        progress.ShowAt(QRect(50, 60, 200, 24));
        QVERIFY(window->isVisible());
        QCOMPARE(window->geometry(), QRect(50, 60, 200, 24));
        for (int i = 0; i <= 10; ++i)
            progress.SetProgress(i, 10);
        QCOMPARE(window->m_nPosition, 10);
        QCOMPARE(window->m_nMaximum, 10);
        progress.Hide();
        QVERIFY(!window->isVisible());
        // Hiding leaves the window in existence, so it could be shown again without another
        // CreateThread.
        QVERIFY(progress.IsRunning());
        progress.PostQuitAndWait();
        QVERIFY(!progress.IsRunning());
        // The local pointer is stale from here on; the getter returns null instead.
        QVERIFY(progress.GetProgressWnd() == nullptr);
        progress.PostQuitAndWait(); // twice is harmless
    }

    void stopsWhenTheOwnerGoesFirst()
    {
        CProgressWndThead progress;
        {
            // The inner block makes the owner die before the progress object, the reverse of the
            // usual order. That alone must stop it, and the later quit call must cope with there
            // being nothing left to end.
            QWidget owner;
            progress.m_pOwner = &owner;
            progress.CreateThread();
        }
        QVERIFY(!progress.IsRunning());
        progress.PostQuitAndWait();
    }
};

QTEST_MAIN(TestProgressWnd)
#include "tst_progresswnd.moc"
