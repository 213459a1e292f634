// The heart-attack risk analyser: the category table over score, count and the heart
// disease row, the opening from score and factor mask, and the dialog's Calculate.
#include "entry/RiskAnalysisDlg.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

// Qt Test runs these slots in the order declared and calls category() once per row of
// category_data(), matching the two by name. The first tests drive the state object alone, the
// last one goes through the widgets.
class TestRiskAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void category_data();
    void category();
    void openingChecksByMask();
    void dialogCalculates();
};

void TestRiskAnalysis::category_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("rows"); // checked rows, e.g. "03"
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("category");
    QTest::newRow("21, none") << 21 << "" << 0 << "I. Highest Risk";
    QTest::newRow("20, one") << 20 << "0" << 1 << "IV. Low-to-Moderate Risk";
    QTest::newRow("20, two") << 20 << "01" << 2 << "II. Next Highest Risk";
    QTest::newRow("9, two") << 9 << "12" << 2 << "III. Moderate Risk";
    QTest::newRow("10, two") << 10 << "45" << 2 << "II. Next Highest Risk";
    QTest::newRow("smoker and high HDL cancel") << 15 << "03" << 0 << "IV. Low-to-Moderate Risk";
    QTest::newRow("smoker and high HDL, 21") << 21 << "03" << 0 << "I. Highest Risk";
    // Row 3 takes one off the count, so alone it gives -1, and together with row 0 it gives 1 - 1
    // = 0.
    QTest::newRow("only high HDL") << 5 << "3" << -1 << "IV. Low-to-Moderate Risk";
    QTest::newRow("heart disease") << 0 << "6" << 0 << "I. Highest Risk";
    // Row 6 settles the category whatever the score and is left out of the count: six checked
    // rows, count 5.
    QTest::newRow("all five but HDL") << 5 << "012456" << 5 << "I. Highest Risk";
    QTest::newRow("five, score 5") << 5 << "01245" << 5 << "III. Moderate Risk";
}

void TestRiskAnalysis::category()
{
    QFETCH(int, score);
    QFETCH(QString, rows);
    QFETCH(int, count);
    QFETCH(QString, category);
    CRiskAnalysisState state;
    // The score goes in before Open(), which makes the score text from it. The rows are checked
    // after Open(), because opening sets them from the factor mask.
    state.m_riskScore = score;
    state.Open();
    for (QChar c : rows)
        state.m_checked[c.digitValue()] = true;
    state.Calculate();
    QCOMPARE(state.m_countText, QString::number(count));
    QCOMPARE(state.m_categoryText, category);
}

void TestRiskAnalysis::openingChecksByMask()
{
    CRiskAnalysisState state;
    state.m_riskScore = 7;
    // Bits 1, 4 and 32 check rows 0, 2 and 5. Bits 64 and 128 must check nothing, so row 6 cannot
    // be switched on through the mask.
    state.m_factorMask = 1 | 4 | 32 | 64 | 128;
    state.Open();
    QCOMPARE(state.m_scoreText, QStringLiteral("7"));
    const std::array<bool, 7> expected{true, false, true, false, false, true, false};
    QCOMPARE(state.m_checked, expected);
    QVERIFY(state.m_countText.isEmpty());
    QVERIFY(state.m_categoryText.isEmpty());
    QCOMPARE(CRiskAnalysisState::RowTexts().size(), 7);
    QCOMPARE(CRiskAnalysisState::RowTexts().at(3), QStringLiteral("HDL cholesterol is 60 mg/dL or higher*"));
}

void TestRiskAnalysis::dialogCalculates()
{
    CRiskAnalysisDlg dialog(nullptr, QStringLiteral("/no/such/folder"));
    dialog.State().m_riskScore = 12;
    // Set before show(), so that the widgets open with these values. The mask checks rows 0 and 1,
    // and two factors at score 12 give category II.
    dialog.State().m_factorMask = 1 | 2;
    dialog.show();
    QCOMPARE(dialog.ScoreEdit()->text(), QStringLiteral("12"));
    QCOMPARE(dialog.FactorList()->topLevelItemCount(), 7);
    QCOMPARE(dialog.FactorList()->headerItem()->text(0), QStringLiteral("Major Risk Factors"));
    QCOMPARE(dialog.FactorList()->topLevelItem(1)->checkState(0), Qt::Checked);
    QVERIFY(dialog.CategoryEdit()->text().isEmpty());

    dialog.OnCalculate();
    QCOMPARE(dialog.CountEdit()->text(), QStringLiteral("2"));
    QCOMPARE(dialog.CategoryEdit()->text(), QStringLiteral("II. Next Highest Risk"));

    // A typed score is taken; an emptied one keeps the previous score.
    dialog.ScoreEdit()->setText(QStringLiteral("8"));
    // The same two factors at score 8 fall below the limit of 10, so II becomes III.
    dialog.OnCalculate();
    QCOMPARE(dialog.CategoryEdit()->text(), QStringLiteral("III. Moderate Risk"));
    dialog.ScoreEdit()->clear();
    dialog.OnCalculate();
    QCOMPARE(dialog.State().m_riskScore, 8);
    QCOMPARE(dialog.CategoryEdit()->text(), QStringLiteral("III. Moderate Risk"));

    dialog.FactorList()->topLevelItem(6)->setCheckState(0, Qt::Checked);
    dialog.OnCalculate();
    QCOMPARE(dialog.CategoryEdit()->text(), QStringLiteral("I. Highest Risk"));
    // No help program in that folder: nothing starts and nothing is shown.
    QVERIFY(!dialog.OnHelp());
    dialog.close();
}

QTEST_MAIN(TestRiskAnalysis)
#include "tst_riskanalysis.moc"
