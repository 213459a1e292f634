/*
 * Lays out the header band by hand and ties the pane's stored state, its two choice lists and the
 * plot window together. Loading a person makes the state build records and ranges; the header
 * texts then follow from the state, the overall range is widened by the checked series and a
 * repaint is requested. When the tile draws, its data questions are answered from the state,
 * except for the X variable, which comes from the list. Create has to run first, since saving on
 * destruction and laying out on resize wait for m_initialised.
 */
#include "panes/PlotWndFrm.h"

#include "records/PersonItemData.h"
#include "shell/MessageSink.h"
#include "shell/SharedRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <exception>

namespace {

constexpr COLORREF kBackground = 0xF3D8CF;
constexpr int kYListColumnWidth = 200;

// The X list's quantities, in list order.
constexpr int kXVariables[] = {PLOT_AGE, PLOT_WEIGHT, PLOT_HEIGHT, PLOT_WAIST, PLOT_HEAD_CIRCUMFERENCE,
                               PLOT_SYSTOLIC, PLOT_DIASTOLIC, PLOT_TRIGLYCERIDES, PLOT_HDL, PLOT_GLUCOSE,
                               PLOT_TOTAL_CHOLESTEROL};

QLineEdit *ReadOnlyEdit(QWidget *parent, const QRect &at)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setGeometry(at);
    return edit;
}

void Label(QWidget *parent, const char *text, const QRect &at)
{
    (new QLabel(QLatin1String(text), parent))->setGeometry(at);
}

} // namespace

CPlotWndFrm::CPlotWndFrm(QWidget *parent) : QWidget(parent)
{
    Label(this, "First name:", QRect(6, 6, 72, 22));
    m_firstName = ReadOnlyEdit(this, QRect(80, 6, 110, 22));
    Label(this, "Last name:", QRect(200, 6, 70, 22));
    m_lastName = ReadOnlyEdit(this, QRect(272, 6, 110, 22));
    Label(this, "Birthday:", QRect(392, 6, 60, 22));
    m_birthday = ReadOnlyEdit(this, QRect(454, 6, 84, 22));

    Label(this, "X axis:", QRect(6, 40, 72, 22));
    m_xList = new QComboBox(this);
    m_xList->setGeometry(80, 40, 220, 24);
    m_maleBox = new QCheckBox(QStringLiteral("M"), this);
    m_maleBox->setGeometry(320, 40, 40, 22);
    m_maleBox->setEnabled(false);
    m_femaleBox = new QCheckBox(QStringLiteral("F"), this);
    m_femaleBox->setGeometry(366, 40, 40, 22);
    m_femaleBox->setEnabled(false);

    m_refresh = new QPushButton(QStringLiteral("Refresh"), this);
    m_refresh->setGeometry(80, 76, 100, 26);
    m_settings = new QPushButton(QStringLiteral("Plot settings"), this);
    m_settings->setGeometry(190, 76, 110, 26);

    m_yList = new QTreeWidget(this);
    m_yList->setColumnCount(1);
    m_yList->setHeaderLabels({QStringLiteral("Data Source")});
    m_yList->setRootIsDecorated(false);
    m_yList->header()->resizeSection(0, kYListColumnWidth);
    m_yList->setGeometry(552, 4, kYListColumnWidth + 30, kBandHeight - 8);

    connect(m_refresh, &QPushButton::clicked, this, &CPlotWndFrm::Refresh);
    connect(m_settings, &QPushButton::clicked, this, &CPlotWndFrm::OnPlotSettings);
    hide();
}

CPlotWndFrm::~CPlotWndFrm()
{
    // Before Create the lists are empty, so saving then would overwrite the stored choices with X
    // variable -1 and Y mask 0.
    if (m_initialised)
        SaveSettings();
    m_state.FreeRecords();
}

void CPlotWndFrm::SetProgramFolder(const QString &folder)
{
    m_plotWnd.SetProgramFolder(folder);
}

bool CPlotWndFrm::Create(QWidget *parent)
{
    setParent(parent);
    hide();
    // Settings come before the lists, because FillYList ticks its boxes from the stored mask.
    m_state.ReadSettings();
    FillXList();
    FillYList();
    m_initialised = true;
    // The plot window is a member that becomes a Qt child here. Members are destroyed before the
    // QWidget base, so it has left the child list by the time the base deletes the remaining
    // children.
    m_plotWnd.Create(this);
    m_plotWnd.show();
    // A stored variable that the list lacks gives index -1, which clears the selection;
    // SelectedXVariable then answers -1.
    m_xList->setCurrentIndex(m_xList->findData(m_state.m_xVariable));
    // Must precede Relayout, which starts by copying the boxes back into the state: with both
    // still unticked, the sex just read would be lost.
    StateToControls();
    Relayout(width(), height());
    return true;
}

void CPlotWndFrm::FillXList()
{
    m_xList->clear();
    for (int v : kXVariables)
        m_xList->addItem(GetPlotVariableName(v), v);
}

void CPlotWndFrm::FillYList()
{
    m_yList->clear();
    for (int i = 0; i < kPlotSeriesCount; ++i) {
        // Bit i stands for variable i + 1, so a mask of 5 (bits 0 and 2) ticks variables 1 and 3.
        auto *item = new QTreeWidgetItem(m_yList, {GetPlotVariableName(i + 1)});
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
        item->setCheckState(0, (m_state.m_yMask & (1u << i)) ? Qt::Checked : Qt::Unchecked);
    }
}

std::uint32_t CPlotWndFrm::CheckedMask() const
{
    std::uint32_t mask = 0;
    // The limit of 32 keeps the shift inside the 32-bit mask; a larger shift would be undefined.
    for (int i = 0; i < m_yList->topLevelItemCount() && i < 32; ++i)
        if (m_yList->topLevelItem(i)->checkState(0) == Qt::Checked)
            mask |= 1u << i;
    return mask;
}

int CPlotWndFrm::SelectedXVariable() const
{
    return m_xList->currentIndex() < 0 ? -1 : m_xList->currentData().toInt();
}

void CPlotWndFrm::StateToControls()
{
    m_firstName->setText(m_state.m_firstName);
    m_lastName->setText(m_state.m_lastName);
    m_birthday->setText(m_state.m_birthday);
    m_maleBox->setChecked(m_state.m_male);
    m_femaleBox->setChecked(m_state.m_female);
}

void CPlotWndFrm::ControlsToState()
{
    m_state.m_male = m_maleBox->isChecked() ? 1 : 0;
    m_state.m_female = m_femaleBox->isChecked() ? 1 : 0;
}

QString CPlotWndFrm::PersonText() const
{
    return m_firstName->text() + QLatin1Char(' ') + m_lastName->text() + QStringLiteral("  ") + m_birthday->text()
           + QStringLiteral("  ") + (m_maleBox->isChecked() ? QStringLiteral("M") : QStringLiteral("F"));
}

void CPlotWndFrm::LoadPerson(CPersonItemData *person)
{
    // Stored ahead of the load so that the mask is current even without a person, when the return
    // below skips Refresh.
    m_state.m_yMask = CheckedMask();
    if (!m_state.LoadPerson(person, SelectedXVariable(), m_percentileFromZ))
        return;
    StateToControls();
    Refresh();
}

void CPlotWndFrm::Refresh()
{
    // This also stores the mask that OnPlotGetAxes reports, so a new tick reaches the plot at the
    // next Refresh or load, not at the click.
    m_state.WidenOverallRange(CheckedMask());
    m_plotWnd.update();
}

void CPlotWndFrm::OnPlotSettings()
{
    try {
        if (m_plotWnd.Tile().OnProperties() == 1)
            m_plotWnd.update();
    } catch (const std::exception &) {
        // The settings stay as they were.
    }
}

QImage CPlotWndFrm::PlotImage()
{
    QImage image(m_plotWnd.size(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // A new QImage holds undefined pixels, so the white must be laid down before the tile draws.
    image.fill(Qt::white);
    QPainter painter(&image);
    CQWDraw dc(painter);
    m_plotWnd.Tile().Draw(dc);
    return image;
}

void CPlotWndFrm::SaveBitmap(const QString &path)
{
    const QImage image = PlotImage();
    auto info = DibInfoFromBitmap(image);
    // The order of the tests matters: info is checked before it is dereferenced, and the sink,
    // which may be null, before it is used.
    if ((!info || !SaveDibFile(path, *info, image)) && m_sink)
        m_sink->MessageBox(QStringLiteral("The picture could not be saved to ") + path, MB_OK | MB_ICONWARNING);
}

void CPlotWndFrm::PrintPlot()
{
    m_plotWnd.PrintPlot();
}

void CPlotWndFrm::SaveSettings()
{
    ControlsToState();
    m_state.WriteSettings(SelectedXVariable(), CheckedMask());
}

void CPlotWndFrm::OnPlotGetAxes(int &xVariable, std::uint32_t &yMask)
{
    xVariable = SelectedXVariable();
    yMask = m_state.m_yMask;
}

const CGraphDataArray *CPlotWndFrm::OnPlotGetData()
{
    return &m_state.m_records;
}

void CPlotWndFrm::OnPlotGetSeriesRanges(const double *&minimum, const double *&maximum)
{
    // Both arrays are indexed by variable number, so the series of mask bit i is found at i + 1.
    // The pointers lead into the state, whose next load changes the values there.
    minimum = m_state.m_seriesMin.data();
    maximum = m_state.m_seriesMax.data();
}

void CPlotWndFrm::OnPlotGetValueRange(double &minimum, double &maximum)
{
    minimum = m_state.m_overallMin;
    maximum = m_state.m_overallMax;
}

void CPlotWndFrm::Relayout(int width, int height)
{
    ControlsToState();
    // In a pane lower than the band the plot height becomes 0 instead of negative; a height of 600
    // leaves 485 for the plot.
    m_plotWnd.MoveWindow(QRect(0, kBandHeight, width, std::max(0, height - kBandHeight)));
}

void CPlotWndFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_initialised)
        Relayout(width(), height());
}

void CPlotWndFrm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    CQWDraw dc(painter);
    dc.FillRect(CQWRect(0, 0, width(), height()), kBackground);
}
