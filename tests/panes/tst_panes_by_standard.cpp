// The result panes as the record list drives them, offscreen: an entry is selected under each
// of the five growth standards, and on every tab the visible pane is the one of the tab and
// standard, its table lists the person's entries with their scores, and its charts drew. The
// pictures go to the gallery.
#include "GeneralCalculateObj.h"
#include "GrowthChartObj.h"
#include "panes/CDCChartsDrawingObj.h"
#include "panes/CDCDataDlg.h"
#include "panes/CDCDataHCDlg.h"
#include "panes/ChartWrapper.h"
#include "panes/MMDataDlg.h"
#include "panes/SpecialDataDlg.h"
#include "panes/SpecialDataDlgII.h"
#include "panes/WBDataDlg.h"
#include "panes/WHODataDlg.h"
#include "panes/WHODataDlgII.h"
#include "panes/WHODataHCDlg.h"
#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"
#include "records/list/DataDlg.h"
#include "shell/KpTaskbar.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"
#include "shell/SettingsSandbox.h"
#include "shell/ZovTableListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QtTest>

#include <memory>
#include <typeinfo>

namespace {

// Stands in for the main view: takes every selected entry and sets the global calculator's
// standard when the record list changes it, as the view does.
class CViewStandIn : public QWidget
{
public:
    // The calculator is held by reference, so it has to outlive this widget; cleanup() destroys
    // the view while the calculator is still there.
    explicit CViewStandIn(CGeneralCalculateObj &calculator) : m_calculator(calculator) {}

protected:
    // The cast is made before the kind of event is known, so m may be read only inside the cases
    // that MessageOf has identified as program messages. Ordinary widget events such as show and
    // paint go to QWidget.
    bool event(QEvent *event) override
    {
        auto *m = static_cast<CProgramMessageEvent *>(event);
        switch (CProgramMessageEvent::MessageOf(event)) {
        case UWM_LOADRECORD:
            m->SetResult(1);
            return true;
        case UWM_STANDARDCHANGED:
            m_calculator.SetChartType((unsigned long)m->LParam());
            return true;
        default:
            return QWidget::event(event);
        }
    }

private:
    CGeneralCalculateObj &m_calculator;
};

// A girl with two visits at 7 and 18 months, every measure given, and her milestones.
bool MakeFixture(const QString &path, QString *error)
{
    // The file is built from the schema script first and then filled through a connection of its
    // own. That connection is local, so it is gone before init() opens the same file for the test.
    if (!CreateDatabaseFile(path, SchemaScriptPath(QStringLiteral(NG_TEST_PROGRAM_DIR)), error))
        return false;
    CHybridDatabase db;
    db.m_bUseDao = 1;
    if (!db.Open(path))
        return false;
    const QDate born(2019, 1, 1);
    try {
        db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, gender, "
                                     "race, gestational_age, father_height, mother_height) values "
                                     "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {0, QStringLiteral("G-1"), QStringLiteral("Gina"), QStringLiteral("Ortiz"), born, 0,
                       QStringLiteral("Hispanic"), 39.0, 178.0, 163.0});
        const QString entry = QStringLiteral(
            "insert into records (personid, entryid, test_date, update_date, age, height, weight, sbp, dbp, "
            "head_cir, fbt, bhc, fg, tchl, waist, ac, ss, ts, status, notes, smoker, hyper, uimask, unitmask) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        struct Visit
        {
            int months;
            double cm, kg, head, waist, arm, subscapular, triceps;
            int sbp, dbp;
        };
        for (const Visit &v : {Visit{7, 66.5, 7.6, 42.2, 42, 14.2, 7.1, 9.6, 88, 50},
                               Visit{18, 79.5, 10.2, 45.6, 46, 15.0, 6.6, 9.2, 92, 54}}) {
            const QDate test = born.addMonths(v.months);
            // The values follow the column order of the insert. Age is stored in days: from
            // 1/1/2019 to 8/1/2019 is 212 days, to 7/1/2020 it is 547. The month number doubles as
            // the entry id, which keeps the two ids distinct.
            db.ExecuteSQL(entry, {0, v.months, test, test, double(born.daysTo(test)), v.cm, v.kg, v.sbp, v.dbp,
                                  v.head, -1.0, -1.0, -1.0, -1.0, v.waist, v.arm, v.subscapular, v.triceps, 0,
                                  QString(), 3, 3, 0x100, 0});
        }
        // The milestone ages keep the order of the columns; the second one, 8.5, is what the test
        // later reads back from the milestone pane at index 1.
        db.ExecuteSQL(QStringLiteral("insert into motor_milestones (personid, Sitting_without_support, "
                                     "Standing_with_assistance, Hands_knees_crawling, Walking_with_assistance, "
                                     "Standing_alone, Walking_alone) values (?, ?, ?, ?, ?, ?, ?)"),
                      {0, 6.0, 8.5, 9.0, 10.5, 12.0, 13.5});
    } catch (const CDBException &e) {
        if (error)
            *error = e.Message();
        return false;
    }
    return true;
}

// Whether every chart the pane shows has drawn itself into its place.
bool ChartsDrew(const CGenericDataDlg &pane)
{
    // The milestone pane is judged by its own tile rather than by the chart list. A tile gets its
    // drawing rectangle by being drawn, so RenderImage() has to run before this function is asked.
    if (auto *mm = dynamic_cast<const CMMDataDlg *>(&pane))
        return !mm->Tile().GetDrawingRect().IsEmpty();
    // A pane without charts counts as a failure; otherwise the loop would have nothing to check
    // and the function would return true.
    if (pane.GetChartCount() == 0)
        return false;
    for (int i = 0; i < pane.GetChartCount(); ++i) {
        const CChartWrapper *held = pane.GetChart(i);
        if (!held || held->IsEmpty())
            return false;
        // A wrapper can hold a tile or a plain chart. The tile is preferred, and Chart() is
        // dereferenced when there is none, which is why empty wrappers are turned away first.
        const CQWRect drawn = held->Tile() ? held->Tile()->GetDrawingRect() : held->Chart()->GetDrawingRect();
        if (drawn.IsEmpty())
            return false;
    }
    return true;
}

} // namespace

class TestPanesByStandard : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The sandbox comes first because the database file is created in its folder, and
        // cleanup() removes it last for the same reason.
        m_sandbox = std::make_unique<CSettingsSandbox>();
        const QString path = m_sandbox->Folder() + QStringLiteral("/panes.db");
        QString error;
        QVERIFY2(MakeFixture(path, &error), qPrintable(error));
        m_db = std::make_unique<CHybridDatabase>();
        m_db->m_bUseDao = 1;
        QVERIFY(m_db->Open(path));
        m_calculator = std::make_unique<CGeneralCalculateObj>();
        // The two literals are joined by the preprocessor, so the macro must end in a path
        // separator.
        m_calculator->SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        m_view = std::make_unique<CViewStandIn>(*m_calculator);
        m_view->resize(1200, 800);
        // The list works on the test's own database, calculator and sink, so all three must exist
        // before it and stay until it is destroyed.
        m_list = std::make_unique<CDataDlg>(*m_db, *m_calculator, m_sink);
        QVERIFY(m_list->Create(m_view.get()));
        m_list->resize(1200, 800);
        m_view->show();
    }
    void cleanup()
    {
        // The order matters: the list goes before the view it was created in, since a Qt parent
        // deletes the children it still has and the list is owned by a unique_ptr. The database is
        // closed before the sandbox that holds its file. The calculator stays until the next
        // init() replaces it.
        m_list.reset();
        m_view.reset();
        m_db.reset();
        m_sandbox.reset();
    }

    // Panes are named by typeid, whose text depends on the compiler but is compared only within
    // the same build. Just tabs 0 and 1 change class with the standard; arm, milestone and blood
    // pressure panes are common to all five rows.
    void selectingAnEntryUnderEachStandard_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<QStringList>("panes"); // for tabs 0 .. 4
        const QString arm = QString::fromLatin1(typeid(CWHODataDlgII).name());
        const QString mm = QString::fromLatin1(typeid(CMMDataDlg).name());
        const QString wb = QString::fromLatin1(typeid(CWBDataDlg).name());
        QTest::newRow("CDC") << 1
                             << QStringList{QString::fromLatin1(typeid(CCDCDataDlg).name()),
                                            QString::fromLatin1(typeid(CCDCDataHCDlg).name()), arm, mm, wb};
        for (int s : {2, 3})
            QTest::newRow(s == 2 ? "WHO" : "WHO for Canada")
                << s
                << QStringList{QString::fromLatin1(typeid(CWHODataDlg).name()),
                               QString::fromLatin1(typeid(CWHODataHCDlg).name()), arm, mm, wb};
        for (int s : {4, 5})
            QTest::newRow(s == 4 ? "Down syndrome" : "achondroplasia")
                << s
                << QStringList{QString::fromLatin1(typeid(CSpecialDataDlg).name()),
                               QString::fromLatin1(typeid(CSpecialDataDlgII).name()), arm, mm, wb};
    }
    void selectingAnEntryUnderEachStandard()
    {
        QFETCH(int, standard);
        QFETCH(QStringList, panes);
        QCOMPARE(m_list->LoadPersons(), 1);
        // Standard 1 is expected without any choice being made. For the others the signal is
        // emitted by hand, because setCurrentIndex() does not emit activated(), which Qt keeps for
        // a choice by the user.
        if (standard != 1) {
            QComboBox *combo = m_list->StandardCombo();
            combo->setCurrentIndex(combo->findData(standard));
            emit combo->activated(combo->currentIndex());
        }
        // The list does not have to set this itself: the standard can arrive through
        // UWM_STANDARDCHANGED, which the view passes on to the calculator.
        QCOMPARE(m_calculator->GetChartType(), (unsigned long)standard);
        m_list->GoFirst(); // the person's first entry
        m_list->PercentileCheck()->click();
        for (int tab = 0; tab < 5; ++tab) {
            m_list->TabBar()->SetCurSel(tab);
            CGenericDataDlg *pane = m_list->CurrentPane();
            QVERIFY(pane);
            // typeid on the dereferenced pointer gives the class of the actual object, and it
            // would throw on null, hence the check of the pointer before it.
            QCOMPARE(QString::fromLatin1(typeid(*pane).name()), panes[tab]);
            QVERIFY(pane->isVisible());
            QVERIFY(!pane->IsTableShown());
            CZovTableListCtrl *table = pane->GetTable();
            // Milestones are not kept per visit, so this table stays empty and the stored age is
            // read from the tile. The static_cast relies on the class comparison above, which
            // leaves the test when it fails.
            if (tab == 3) {
                QCOMPARE(table->GetItemCount(), 0);
                QCOMPARE(static_cast<CMMDataDlg *>(pane)->Tile().GetMatorMilestone(1), 8.5f);
            } else {
                QCOMPARE(table->GetItemCount(), 2);
                // 212 days / 365.25 = 0.58 years, so row 0 is the younger visit and row 1 the one
                // at 18 months.
                QCOMPARE(table->GetItemText(0, 0), QStringLiteral("0.58"));
                QCOMPARE(table->GetItemText(1, 1), QStringLiteral("7/1/2020"));
            }
            // the weight-for-age z-score and its percentile (no achondroplasia tables are shipped,
            // so that standard scores nothing)
            if (tab == 0 && standard != 5) {
                QVERIFY(!table->GetItemText(1, 3).isEmpty());
                QVERIFY(!table->GetItemText(1, 4).isEmpty());
            }
            // The head circumference of 45.6 cm at 18 months, divided by 2.54, gives 17.95.
            if (tab == 1)
                QCOMPARE(table->GetItemText(1, 4), QStringLiteral("17.95")); // head circumference, inches
            if (tab == 2) {
                QCOMPARE(table->GetItemText(1, 2), QStringLiteral("15.00"));
                QVERIFY(!table->GetItemText(1, 4).isEmpty());
            }
            if (tab == 4)
                QCOMPARE(table->GetItemText(1, 2), QStringLiteral("92"));
            // The click on the percentile box before the loop has to reach the panes of the later
            // tabs too; the milestone pane is exempt.
            QVERIFY(pane->GetShowPercentiles() || tab == 3);

            const QImage image = pane->RenderImage();
            QVERIFY(!image.isNull());
            QVERIFY2(ChartsDrew(*pane), qPrintable(panes[tab]));
            // Tabs 2 to 4 use the same pane classes under every standard, so their pictures are
            // saved once, under standard 1. That makes 5 x 2 + 3 = 13 files.
            if (tab < 2 || standard == 1) {
                QVERIFY(QDir().mkpath(QStringLiteral(NG_GALLERY_DIR)));
                QVERIFY(image.save(QStringLiteral(NG_GALLERY_DIR "result_pane_standard%1_tab%2.png")
                                       .arg(standard)
                                       .arg(tab)));
            }
        }
        QVERIFY(m_sink.Texts().isEmpty());
    }

private:
    // Members are destroyed in reverse order, so the list still goes first and the sink it refers
    // to last, even when cleanup() has not emptied the pointers.
    CRecordingMessageSink m_sink;
    std::unique_ptr<CSettingsSandbox> m_sandbox;
    std::unique_ptr<CHybridDatabase> m_db;
    std::unique_ptr<CGeneralCalculateObj> m_calculator;
    std::unique_ptr<CViewStandIn> m_view;
    std::unique_ptr<CDataDlg> m_list;
};

QTEST_MAIN(TestPanesByStandard)
#include "tst_panes_by_standard.moc"
