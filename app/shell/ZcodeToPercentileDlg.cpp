/*
 * Puts a z-score field, a read-only percentile field and three buttons in front of a
 * CZcodeToPercentileState, which does the parsing and the conversion. Both constructors fill the
 * state and the message sink, then share Build for the widgets and signal connections. Calculate
 * hands the typed text to the state, and StateToControls copies the results back into the fields
 * when the state accepts it.
 */
#include "shell/ZcodeToPercentileDlg.h"

#include "shell/SharedRoutines.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CZcodeToPercentileDlg::CZcodeToPercentileDlg(CZcodeToPercentileState::PercentileFromZ percentileFromZ,
                                             QWidget *parent, CMessageSink *sink)
    : QDialog(parent), m_state(std::move(percentileFromZ)), m_sink(sink ? sink : &m_boxSink)
{
    Build();
}

CZcodeToPercentileDlg::CZcodeToPercentileDlg(const CZPCalculatorBase &calculator, QWidget *parent, CMessageSink *sink)
    : QDialog(parent), m_state(calculator), m_sink(sink ? sink : &m_boxSink)
{
    Build();
}

void CZcodeToPercentileDlg::Build()
{
    setWindowTitle(QStringLiteral("Z score to percentile"));
    m_zScore = new QLineEdit(this);
    m_zScore->setObjectName(QStringLiteral("zScore"));
    m_percentile = new QLineEdit(this);
    m_percentile->setObjectName(QStringLiteral("percentile"));
    m_percentile->setReadOnly(true);
    auto *calculate = new QPushButton(QStringLiteral("Calculate"), this);
    calculate->setObjectName(QStringLiteral("calculate"));
    auto *help = new QPushButton(QStringLiteral("Help"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    calculate->setDefault(true);
    connect(calculate, &QPushButton::clicked, this, &CZcodeToPercentileDlg::OnCalculate);
    connect(help, &QPushButton::clicked, this, &CZcodeToPercentileDlg::OnHelp);
    connect(close, &QPushButton::clicked, this, &CZcodeToPercentileDlg::reject);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Z score:"), m_zScore);
    fields->addRow(QStringLiteral("&Percentile:"), m_percentile);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(calculate);
    buttons->addWidget(help);
    buttons->addWidget(close);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Runs last because it writes to both fields; a new dialog shows "0" as the z score and an
    // empty percentile.
    StateToControls();
}

void CZcodeToPercentileDlg::StateToControls()
{
    // Rewrites the typed text in plain form with up to 10 significant digits, so " 1.50 " comes
    // back as "1.5".
    m_zScore->setText(QString::number(m_state.m_dZScore, 'g', 10));
    m_percentile->setText(m_state.m_strPercentile);
}

void CZcodeToPercentileDlg::OnCalculate()
{
    // On refused text the state has already shown the message and kept its old values. The fields
    // stay as typed, with the text selected so that the next keystroke replaces it.
    if (!m_state.Calculate(m_zScore->text(), *m_sink)) {
        m_zScore->setFocus();
        m_zScore->selectAll();
        return;
    }
    StateToControls();
}

void CZcodeToPercentileDlg::OnHelp()
{
    StartHelp(QStringLiteral("-6"), *m_sink);
}
