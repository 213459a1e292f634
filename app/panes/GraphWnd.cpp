/*
 * Shows one full-page growth chart under a band of controls, with zoom and scroll bars. The chart,
 * selection, standard, zoom and scroll positions live in m_state, and the widgets only mirror
 * them. A handler changes m_state first, refreshes its scroll bars where the page may have
 * changed, and then calls StateToControls, which copies the state back with signals blocked and
 * asks for a repaint. Painting reads m_state alone, so a new control needs both directions: a
 * handler that writes the state and a line that shows it.
 */
#include "panes/GraphWnd.h"

#include "GrowthChartObj.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {
bool RunPrintDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, 1);
    dialog.setFromTo(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

QString ControlName(int id)
{
    return QStringLiteral("control%1").arg(id);
}

// The bars sit in the margins beside and under the view area.
constexpr int kBarThickness = 16;
} // namespace

CGraphWnd::CGraphWnd(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_zoomIn = new QPushButton(QStringLiteral("+"), this);
    m_zoomOut = new QPushButton(QStringLiteral("-"), this);
    m_chartList = new QComboBox(this);
    m_showPercentile = new QCheckBox(QStringLiteral("Show percentile on chart"), this);
    m_standardList = new QComboBox(this);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_zoomIn->setObjectName(ControlName(kZoomInId));
    m_zoomOut->setObjectName(ControlName(kZoomOutId));
    m_chartList->setObjectName(ControlName(kChartListId));
    m_showPercentile->setObjectName(ControlName(kShowPercentileId));
    m_standardList->setObjectName(ControlName(kStandardListId));
    for (QPushButton *button : {m_zoomIn, m_zoomOut}) {
        // Enter in the pane never presses a button.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    m_hBar->hide();
    m_vBar->hide();

    connect(m_zoomIn, &QPushButton::clicked, this, &CGraphWnd::OnZoomIn);
    connect(m_zoomOut, &QPushButton::clicked, this, &CGraphWnd::OnZoomOut);
    // currentIndexChanged also fires when code changes the selection, so every place that fills or
    // sets these lists blocks the signals first. The check box uses clicked, which setChecked does
    // not emit.
    connect(m_chartList, &QComboBox::currentIndexChanged, this, &CGraphWnd::OnChartSelected);
    connect(m_standardList, &QComboBox::currentIndexChanged, this, &CGraphWnd::OnStandardSelected);
    connect(m_showPercentile, &QCheckBox::clicked, this, &CGraphWnd::OnShowPercentileClicked);
    // The bar already shows the new value, so only the state and the picture have to follow,
    // without StateToControls.
    connect(m_hBar, &QScrollBar::valueChanged, this, [this](int v) {
        m_state.SetScrollPosition(CGraphWndState::Horizontal, v);
        update();
    });
    connect(m_vBar, &QScrollBar::valueChanged, this, [this](int v) {
        m_state.SetScrollPosition(CGraphWndState::Vertical, v);
        update();
    });
    hide();
}

CGraphWnd::~CGraphWnd() = default;

void CGraphWnd::SetDatabase(CHybridDatabase *database)
{
    // A null database installs an empty reader in place of one that would use the old pointer.
    if (!database) {
        m_state.SetMilestoneReader({});
        return;
    }
    // The reader keeps the plain pointer, so the database must outlive its use here or be taken
    // away with SetDatabase(nullptr).
    m_state.SetMilestoneReader(
        [database](int personId) { return CGraphWndState::ReadMilestones(*database, personId); });
}

bool CGraphWnd::Create(QWidget *parent)
{
    setParent(parent);
    hide();
    // A second Create only moves the pane to another parent; the lists and the state are not set
    // up again.
    if (!m_initialised)
        OnInitDialog();
    return true;
}

void CGraphWnd::OnInitDialog()
{
    {
        // Unblocked, adding the first item would select it and run OnStandardSelected, which would
        // overwrite the standard in the state and notify the parent during the setup.
        const QSignalBlocker blocker(m_standardList);
        m_standardList->clear();
        for (const auto &[text, standard] : CGraphWndState::StandardEntries())
            m_standardList->addItem(text, standard);
        m_standardList->setCurrentIndex(m_standardList->findData(m_state.GetStandard()));
    }
    const int index = m_standardList->currentIndex();
    // When the state's standard has no list item, findData gives -1 and no item is selected, so
    // the charts are listed by the state's own standard instead.
    m_state.FillChartList(index >= 0 ? m_standardList->itemData(index).toInt() : m_state.GetStandard());
    m_initialised = 1;

    // The drop-down is as wide as the longest chart text of any standard.
    const QFontMetrics metrics(m_chartList->font());
    // Every standard is measured now, so the width stays right when the standard changes later.
    // The added 2 * 16 pixels leave room beside the text: a longest text of 400 gives 432.
    int widest = 0;
    for (const auto &standard : CGraphWndState::StandardEntries())
        for (const CGraphChartEntry &entry : CGraphWndState::ChartEntries(standard.second))
            widest = std::max(widest, metrics.horizontalAdvance(entry.text));
    m_chartList->view()->setMinimumWidth(widest + 2 * kBarThickness);

    m_state.InitScrollBars();
    // Without a size there is no view to compute with; resizeEvent updates the bars once the pane
    // gets one.
    if (width() > 0 && height() > 0)
        m_state.UpdateScrollBars(ClientRect());
    StateToControls();
}

// ------------------------------------------------------------------ the view's calls

void CGraphWnd::SetUnits(int lengthFlag, int weightFlag)
{
    m_state.SetUnits(lengthFlag, weightFlag);
    update();
}

void CGraphWnd::SetStandard(int standard)
{
    // A refusal from the state leaves list, bars and picture untouched.
    if (!m_state.SetStandard(standard))
        return;
    const int index = m_standardList->findData(standard);
    if (index >= 0) {
        // The block keeps a standard set from outside from being reported back to the parent as a
        // user's choice.
        const QSignalBlocker blocker(m_standardList);
        m_standardList->setCurrentIndex(index);
    }
    m_state.UpdateScrollBars(ClientRect());
    StateToControls();
}

void CGraphWnd::SetPerson(CPersonItemData *person)
{
    m_state.SetPerson(person);
    // The bars are recomputed after the state has taken the person and before StateToControls
    // copies them to the widgets.
    m_state.UpdateScrollBars(ClientRect());
    StateToControls();
}

void CGraphWnd::PrintChart()
{
    CGrowthChartObj *chart = m_state.Chart();
    if (!chart) {
        Tell(QStringLiteral("There is no chart to print."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, 1);
    const bool chosen = m_askPrinter ? m_askPrinter(printer) : RunPrintDialog(printer, this);
    if (chosen)
        chart->PrintOnPrinter(printer, ClientRect());
    update();
}

void CGraphWnd::SaveBitmap(const QString &path)
{
    CGrowthChartObj *chart = m_state.Chart();
    if (!chart) {
        Tell(QStringLiteral("There is no chart to save."));
        return;
    }
    chart->SaveToBMP(this, path);
}

void CGraphWnd::Tell(const QString &text)
{
    // Without a sink the notice is dropped silently, and the caller still returns without printing
    // or saving.
    if (m_sink)
        m_sink->MessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------------------ the controls

void CGraphWnd::OnZoomIn()
{
    m_state.ZoomIn(ClientRect());
    StateToControls();
}

void CGraphWnd::OnZoomOut()
{
    m_state.ZoomOut(ClientRect());
    StateToControls();
}

void CGraphWnd::OnChartSelected(int position)
{
    m_state.SelectChart(position);
    // A landscape chart after a portrait one turns the page: the bars follow.
    m_state.UpdateScrollBars(ClientRect());
    StateToControls();
}

void CGraphWnd::OnStandardSelected(int index)
{
    // An index of -1 means no item is selected, so there is no standard to read.
    if (index < 0)
        return;
    const int standard = m_standardList->itemData(index).toInt();
    m_state.ChooseStandard(standard);
    m_state.UpdateScrollBars(ClientRect());
    StateToControls();
    // The parent is told last, so a handler that calls back into the pane finds the state and the
    // controls already agreeing.
    SendProgramMessage(parentWidget(), UWM_STANDARDCHANGED, 0, LPARAM(standard));
}

void CGraphWnd::OnShowPercentileClicked()
{
    m_state.SetShowPercentile(m_showPercentile->isChecked() ? 1 : 0);
    StateToControls();
}

void CGraphWnd::StateToControls()
{
    {
        // Without the block, clear() and the first addItem() would call OnChartSelected and
        // replace the state's selection before it is shown, and would enter this method again.
        const QSignalBlocker blocker(m_chartList);
        const auto &entries = m_state.Entries();
        // Both text and id are compared, since equal texts may stand for different charts. An
        // unchanged list is not rebuilt; only its selection is set.
        bool same = m_chartList->count() == int(entries.size());
        for (int i = 0; same && i < m_chartList->count(); ++i)
            same = m_chartList->itemText(i) == entries[std::size_t(i)].text &&
                   m_chartList->itemData(i).toLongLong() == entries[std::size_t(i)].id;
        if (!same) {
            m_chartList->clear();
            for (const CGraphChartEntry &entry : entries)
                m_chartList->addItem(entry.text, qlonglong(entry.id));
        }
        m_chartList->setCurrentIndex(m_state.Selection());
    }
    {
        const QSignalBlocker blocker(m_showPercentile);
        m_showPercentile->setChecked(m_state.GetShowPercentile() != 0);
    }
    SyncScrollBars();
    update();
}

void CGraphWnd::SyncScrollBars()
{
    for (auto axis : {CGraphWndState::Horizontal, CGraphWndState::Vertical}) {
        const CGraphScrollBar &state = m_state.ScrollBar(axis);
        QScrollBar *bar = ScrollBar(axis);
        // setRange pulls the bar's value into the new range and would emit valueChanged, writing
        // that interim value into m_state before the real position is read below.
        const QSignalBlocker blocker(bar);
        // The range goes in before the value, because the bar limits a value to the range it has
        // at that moment.
        bar->setRange(state.minimum, state.MaxPosition());
        // A page step of at least 1 keeps the bar usable while the state's page is still 0.
        bar->setPageStep(std::max(1, state.page));
        bar->setSingleStep(CGraphWndState::kLineStep);
        bar->setValue(state.position);
        bar->setVisible(state.shown);
    }
}

// ------------------------------------------------------------------ window

void CGraphWnd::LayoutControls()
{
    m_zoomIn->setGeometry(4, 4, 24, 22);
    m_zoomOut->setGeometry(30, 4, 24, 22);
    m_chartList->setGeometry(58, 4, 420, 22);
    m_showPercentile->setGeometry(486, 4, 180, 22);
    m_standardList->setGeometry(670, 4, 190, 22);
    const int m = CGraphWndState::kMargin;
    // Half of the space left over centres the bar in its margin. With a margin of 24, for
    // instance, edge is (24 - 16) / 2 = 4, leaving 4 pixels on either side.
    const int edge = (m - kBarThickness) / 2;
    // In a pane smaller than its margins the length would turn negative, so it stops at 0.
    m_hBar->setGeometry(m, height() - m + edge, std::max(0, width() - 2 * m), kBarThickness);
    m_vBar->setGeometry(width() - m + edge, CGraphWndState::kBandHeight, kBarThickness,
                        std::max(0, height() - CGraphWndState::kBandHeight - m));
}

void CGraphWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The controls are placed even before the setup, as they exist from the constructor on. The
    // state's bars wait for OnInitDialog.
    LayoutControls();
    if (!m_initialised)
        return;
    m_state.UpdateScrollBars(ClientRect());
    SyncScrollBars();
}

void CGraphWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    CQWDraw dc(painter);
    const CQWRect client = ClientRect();
    dc.FillRect(client, CGraphWndState::kBackgroundColor);
    const CQWRect below(client.left, client.top + CGraphWndState::kBandHeight, client.right, client.bottom);
    // With neither a chart nor a missing-chart notice, the pane shows only its background colour.
    if (CGrowthChartObj *chart = m_state.Chart()) {
        dc.FillRect(below, QW_WHITE);
        CQWStateGuard guard(dc);
        // The clip keeps a zoomed or scrolled chart from painting over the control band at the
        // top.
        dc.SetClipRect(below);
        chart->DrawGrowthChart(dc, m_state.ChartRect(client));
    } else if (m_state.IsChartMissing()) {
        CQWStateGuard guard(dc);
        dc.SetBkMode(QW_TRANSPARENT);
        dc.SelectFont(CQWFont{QStringLiteral("Arial"), 18, 400});
        dc.DrawText(m_state.MissingChartText(), CGraphWndState::ViewArea(client), QW_DT_CENTER | QW_DT_WORDBREAK);
    }
}
