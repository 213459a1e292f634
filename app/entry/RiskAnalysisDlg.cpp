/*
 * Shows a check list and a score field over a state object that does the calculating. The widgets
 * and the state hold separate copies of the ticks and texts, and two copy methods move them
 * across. The first show opens the state and fills the widgets; Calculate reads the widgets, runs
 * the state and writes everything back. Edits made after the last Calculate therefore stay in the
 * widgets only.
 */
#include "entry/RiskAnalysisDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

CRiskAnalysisDlg::CRiskAnalysisDlg(QWidget *parent, const QString &programFolder)
    : QDialog(parent), m_programFolder(programFolder)
{
    setWindowTitle(QStringLiteral("Find out risk of having a heart attack"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Check the table below to see how many of the listed risk factors you have:")));
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("list%1").arg(int(IDC_LIST)));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({QStringLiteral("Major Risk Factors")});
    m_list->header()->resizeSection(0, 650);
    m_list->setWordWrap(true);
    // The item order is the link to the state: row n here is m_checked[n] in both copy methods, so
    // the list must not be sorted or have rows inserted.
    for (const QString &text : CRiskAnalysisState::RowTexts()) {
        auto *item = new QTreeWidgetItem(m_list, {text});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setToolTip(0, text);
    }
    layout->addWidget(m_list, 1);
    layout->addWidget(new QLabel(QStringLiteral("*If your HDL cholesterol is 60 mg/dL or higher, subtract 1 from your total count.")));

    auto *grid = new QGridLayout;
    m_count = new QLineEdit;
    m_count->setReadOnly(true);
    m_score = new QLineEdit;
    // Limits typing to digits; an empty field also matches, and there is no upper bound.
    m_score->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_score));
    m_category = new QLineEdit;
    m_category->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Your total risk factors:")), 0, 0);
    grid->addWidget(m_count, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Your 10-year risk score (%):")), 1, 0);
    grid->addWidget(m_score, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Your risk category is")), 2, 0);
    grid->addWidget(m_category, 2, 1);
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    auto *calculate = new QPushButton(QStringLiteral("&Calculate"));
    auto *help = new QPushButton(QStringLiteral("&Help"));
    auto *close = new QPushButton(QStringLiteral("C&lose"));
    // Enter in the score field then calculates instead of closing the dialog.
    calculate->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(calculate);
    buttons->addWidget(help);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(calculate, &QPushButton::clicked, this, &CRiskAnalysisDlg::OnCalculate);
    connect(help, &QPushButton::clicked, this, &CRiskAnalysisDlg::OnHelp);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(700, 420);
}

CRiskAnalysisDlg::~CRiskAnalysisDlg() = default;

void CRiskAnalysisDlg::showEvent(QShowEvent *event)
{
    // The caller fills the state after construction; the list is set up when it opens.
    if (!m_opened) {
        // Show events can come again, for instance after hiding the dialog; a second pass would
        // overwrite ticks and a score not yet copied to the state.
        m_opened = true;
        m_state.Open();
        StateToControls();
    }
    QDialog::showEvent(event);
}

void CRiskAnalysisDlg::StateToControls()
{
    // The second bound keeps topLevelItem from returning null if the list has fewer rows than the
    // state.
    for (int row = 0; row < CRiskAnalysisState::kRowCount && row < m_list->topLevelItemCount(); ++row)
        m_list->topLevelItem(row)->setCheckState(0, m_state.m_checked[row] ? Qt::Checked : Qt::Unchecked);
    m_score->setText(m_state.m_scoreText);
    m_category->setText(m_state.m_categoryText);
    m_count->setText(m_state.m_countText);
}

void CRiskAnalysisDlg::ControlsToState()
{
    for (int row = 0; row < CRiskAnalysisState::kRowCount && row < m_list->topLevelItemCount(); ++row)
        m_state.m_checked[row] = m_list->topLevelItem(row)->checkState(0) == Qt::Checked;
    // The count and category are read-only results, so they are not read back.
    m_state.m_scoreText = m_score->text();
}

void CRiskAnalysisDlg::OnCalculate()
{
    // The order matters: without this copy first, Calculate would work on old input and the last
    // step would undo the user's ticks.
    ControlsToState();
    m_state.Calculate();
    StateToControls();
}

bool CRiskAnalysisDlg::OnHelp()
{
    const QString folder = m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
    // Started detached, so the help program keeps running after this dialog closes.
    return QProcess::startDetached(QDir(folder).filePath(QStringLiteral("NGHelp")), {QStringLiteral("-81")});
}
