/*
 * Keeps up to four chart holders and a result table for one pane, and sends the same drawing code
 * to the screen, a bitmap or a printer. Create runs the pane's own setup. LoadPerson then empties
 * the old points and rows, lets ChooseCharts settle the holders, and passes each entry to
 * AddEntry. Painting and RenderImage both end in DrawPane, while printing calls DrawCharts
 * directly with the paper layout, so paper carries no gender rule. The loops over the holders stop
 * at m_chartCount, so a holder takes part only once SetChartCount covers its slot.
 */
#include "panes/GenericDataDlg.h"

#include "GeneralCalculateObj.h"
#include "panes/ChartWrapper.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/SharedRoutines.h"
#include "shell/ZovTableListCtrl.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {
// The output is one page, so the dialog's page range is pinned to 1 to 1.
bool RunPrintDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, 1);
    dialog.setFromTo(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}
} // namespace

CGenericDataDlg::CGenericDataDlg(int templateId, QWidget *parent) : QWidget(parent), m_templateId(templateId)
{
    // Qt does not erase the background of an opaque widget, so DrawPane has to fill the whole
    // client area itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_list = new CZovTableListCtrl(this);
    m_list->setObjectName(QStringLiteral("table%1").arg(kTableId));
    m_list->hide();
    hide();
}

CGenericDataDlg::~CGenericDataDlg()
{
    DeleteCharts();
}

// The setup runs here and not in the constructor because a virtual call from the base constructor
// would not reach the derived pane's OnInitDialog. The flag is set last, so a resize during the
// setup does not lay out the table.
bool CGenericDataDlg::Create(int templateId, QWidget *parent)
{
    m_templateId = templateId;
    setParent(parent);
    hide();
    OnInitDialog();
    LayoutTable();
    m_initialised = 1;
    return true;
}

void CGenericDataDlg::OnInitDialog() {}
void CGenericDataDlg::ChooseCharts(CPersonItemData &, CEntryItemData &) {}
void CGenericDataDlg::AddEntry(const CEntryItemData &, int, int) {}

// ------------------------------------------------------------------ the five operations

void CGenericDataDlg::ShowTable(int table)
{
    m_table = table ? 1 : 0;
    LayoutTable();
    update();
}

void CGenericDataDlg::LoadPerson(CPersonItemData *person, int weightFlag, int lengthFlag)
{
    // The test comes before anything is cleared, so a refused call leaves the previous person's
    // charts and rows in place. The IsEntry check is also what makes the cast of the current entry
    // below valid.
    if (!person || !person->m_currentEntry || !person->m_currentEntry->IsEntry())
        return;
    // The points go before ChooseCharts because EnsureChart may keep a holder of the same kind and
    // gender, and its old points would then mix with the new person's.
    ClearChartData();
    m_list->DeleteAllItems();
    SetGenderColor(person->m_gender);
    ChooseCharts(*person, *static_cast<CEntryItemData *>(person->m_currentEntry));
    // The walk starts behind the person's own item and skips items that are not entries. Rows and
    // points follow the list order; nothing is sorted here.
    for (CItemData *item = person->m_next; item; item = item->m_next)
        if (item->IsEntry())
            AddEntry(static_cast<const CEntryItemData &>(*item), weightFlag, lengthFlag);
    update();
}

void CGenericDataDlg::SaveBitmap(const QString &path)
{
    if (m_table)
        return;
    // A pane without size gives a null image. Without bitmap info for the image, no file is
    // written.
    const QImage image = RenderImage();
    if (auto info = DibInfoFromBitmap(image))
        SaveDibFile(path, *info, image);
}

void CGenericDataDlg::PrintCharts()
{
    if (m_table)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, 1);
    const bool chosen = m_askPrinter ? m_askPrinter(printer) : RunPrintDialog(printer, this);
    if (chosen)
        PrintOnPrinter(printer);
    update();
}

void CGenericDataDlg::ShowPercentileLabels(int show)
{
    m_showPercentiles = show ? 1 : 0;
    for (int i = 0; i < m_chartCount; ++i)
        if (m_charts[std::size_t(i)])
            m_charts[std::size_t(i)]->ShowPercentileLabels(m_showPercentiles);
    update();
}

// ------------------------------------------------------------------ output

void CGenericDataDlg::DrawPane(CQWDraw &dc, const CQWRect &client)
{
    dc.FillRect(client, QW_WHITE);
    if (m_table)
        return;
    {
        // The guard's scope closes before the charts are drawn, so the pen of the rule does not
        // carry over to them.
        CQWStateGuard guard(dc);
        dc.SelectPen(CQWPen::SolidPen(m_genderColor, 2));
        dc.Line(QPoint(client.left, client.top), QPoint(client.right, client.top));
    }
    DrawCharts(dc, ScreenLayout(client));
}

void CGenericDataDlg::DrawCharts(CQWDraw &dc, const std::vector<CQWRect> &rects)
{
    // The shortest of the three limits wins: three charts with two rectangles draw only the first
    // two.
    const int n = std::min<int>(int(rects.size()), std::min(m_chartCount, kMaxCharts));
    for (int i = 0; i < n; ++i) {
        if (CChartWrapper *chart = m_charts[std::size_t(i)].get()) {
            CQWStateGuard guard(dc);
            chart->Draw(dc, rects[std::size_t(i)]);
        }
    }
}

QImage CGenericDataDlg::RenderImage()
{
    if (width() <= 0 || height() <= 0)
        return {};
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Rendering the widget, not grabbing the screen: the picture is the same whether or not
    // the pane is covered or visible.
    render(&image);
    // render() runs the widget's paintEvent on the image, so the picture takes the same path
    // through DrawPane as the screen.
    return image;
}

bool CGenericDataDlg::PrintOnPrinter(QPrinter &printer)
{
    printer.setDocName(QStringLiteral("test"));
    printer.setFromTo(1, 1);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The page mapping must be in place before drawing, since the layout below is computed in the
    // logical units of the chart page, not in printer pixels.
    SetupPrintDC(painter, printer);
    {
        // The inner scope ends the drawing layer before painter.end(), while the painter it works
        // on is still active.
        CQWDraw dc(painter);
        QRect page;
        GetChartPageRect(page);
        DrawCharts(dc, PrintLayout(CQWRect::FromQRect(page)));
    }
    return painter.end();
}

// ------------------------------------------------------------------ layouts

std::vector<CQWRect> CGenericDataDlg::SplitAcross(const CQWRect &client, int n)
{
    std::vector<CQWRect> rects;
    if (n < 1)
        return rects;
    n = std::min(n, kMaxCharts);
    // Integer division drops the remainder. A client from 0 to 100 with three charts gives w = 33
    // and the rectangles 0-33, 33-66 and 66-99, with one pixel unused.
    const int w = client.Width() / n;
    for (int i = 0; i < n; ++i)
        rects.emplace_back(client.left + i * w, client.top, std::min(client.left + (i + 1) * w, client.right),
                           client.bottom);
    return rects;
}

std::vector<CQWRect> CGenericDataDlg::PageQuarters(const CQWRect &page, int n)
{
    const int hw = page.Width() / 2;
    const int hh = page.Height() / 2;
    // Each quarter is anchored to its outer page edges, so an odd size leaves its spare unit in
    // the middle: a page from 0 to 101 gives 0-50 and 51-101.
    const CQWRect quarters[kMaxCharts] = {
        {page.left, page.top, page.left + hw, page.top + hh},
        {page.right - hw, page.top, page.right, page.top + hh},
        {page.left, page.bottom - hh, page.left + hw, page.bottom},
        {page.right - hw, page.bottom - hh, page.right, page.bottom},
    };
    return std::vector<CQWRect>(quarters, quarters + std::clamp(n, 0, kMaxCharts));
}

std::vector<CQWRect> CGenericDataDlg::ScreenLayout(const CQWRect &client) const
{
    return SplitAcross(client, m_chartCount);
}

std::vector<CQWRect> CGenericDataDlg::PrintLayout(const CQWRect &page) const
{
    return PageQuarters(page, m_chartCount);
}

// ------------------------------------------------------------------ state and helpers

CChartWrapper *CGenericDataDlg::GetChart(int slot) const
{
    return (slot < 0 || slot >= kMaxCharts) ? nullptr : m_charts[std::size_t(slot)].get();
}

int CGenericDataDlg::RowCount() const
{
    return m_list->GetItemCount();
}

QString CGenericDataDlg::DataPath() const
{
    // A folder set on the pane wins over the calculator's. With neither, the result is empty.
    if (!m_dataPath.isEmpty() || !m_calculator)
        return m_dataPath;
    return m_calculator->GetCDCCalObj()->GetDataPath();
}

QString CGenericDataDlg::AgeYearsText(double ageDays)
{
    // A negative age counts as missing, while 0 is a real age and gives "0.00". For example,
    // 3652.5 days / 30.4375 = 120 months, / 12 = "10.00".
    if (ageDays < 0)
        return {};
    return QString::number(AgeMonths(ageDays) / 12.0, 'f', 2);
}

bool CGenericDataDlg::IsValidTestDate(const QDate &date)
{
    // The year 1900 itself is refused; the first accepted date is 1 January 1901.
    return date.isValid() && date.year() > 1900;
}

QString CGenericDataDlg::TestDateText(const QDate &date)
{
    return DateText(date);
}

void CGenericDataDlg::SetGenderColor(int gender)
{
    m_genderColor = gender == 1 ? kMaleRuleColor : kFemaleRuleColor;
}

void CGenericDataDlg::SetColumns(const std::vector<std::pair<QString, int>> &columns)
{
    for (int i = 0; i < int(columns.size()); ++i)
        m_list->InsertColumn(i, columns[std::size_t(i)].first, LVCFMT_RIGHT, columns[std::size_t(i)].second);
    m_list->m_nColumnCount = int(columns.size());
    // Grid lines between the cells; rows are selected whole by the list itself.
    m_list->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d4d4d4; "
                                         "border-bottom: 1px solid #d4d4d4; }"));
}

int CGenericDataDlg::AppendRow(const CEntryItemData &entry)
{
    const int row = m_list->GetItemCount();
    m_list->InsertItem(row, AgeYearsText(entry.m_age));
    m_list->SetItemText(row, 1, TestDateText(entry.m_testDate));
    m_list->SetItemData(row, quintptr(row));
    return row;
}

int CGenericDataDlg::AddEntryPoint(CChartWrapper &chart, const CEntryItemData &entry)
{
    const int index = chart.AddNewData();
    chart.SetAge(index, float(AgeMonths(entry.m_age)));
    // Without a valid date the point is still added, with its age alone.
    if (IsValidTestDate(entry.m_testDate))
        chart.SetTestDate(index, OleDateFromDate(entry.m_testDate));
    return index;
}

std::unique_ptr<CChartWrapper> CGenericDataDlg::MakeChart(int kind, int gender) const
{
    auto chart = std::make_unique<CChartWrapper>(kind);
    // Folder, gender and calculators are read once, while the holder is made. SetDataPath and
    // SetCalculator only store their values and do not touch existing holders, so call them before
    // Create or the first load.
    const QString folder = DataPath();
    chart->SetDataPath(folder);
    chart->SetGraphFolder(folder);
    chart->SetGender(gender);
    chart->LoadData();
    if (m_calculator) {
        chart->SetCalculator(m_calculator->GetCDCCalObj());
        chart->SetWHOCalculator(m_calculator->GetWHOCalObj());
    }
    // A new holder takes over the current label setting, because ShowPercentileLabels reaches only
    // the holders that exist when it is called.
    chart->ShowPercentileLabels(m_showPercentiles);
    return chart;
}

CChartWrapper *CGenericDataDlg::EnsureChart(int slot, int kind, int gender)
{
    if (slot < 0 || slot >= kMaxCharts)
        return nullptr;
    auto &held = m_charts[std::size_t(slot)];
    // A change of kind or gender builds a new holder, as the curves were loaded for the old pair.
    // The array keeps ownership; the returned pointer ends with the next replacement of the slot.
    if (!held || held->GetKind() != kind || held->GetGender() != gender)
        held = MakeChart(kind, gender);
    return held.get();
}

void CGenericDataDlg::SetChart(int slot, std::unique_ptr<CChartWrapper> chart)
{
    if (slot >= 0 && slot < kMaxCharts)
        m_charts[std::size_t(slot)] = std::move(chart);
}

void CGenericDataDlg::SetChartCount(int count)
{
    // This changes only how many slots are used. It neither creates nor deletes holders.
    m_chartCount = std::clamp(count, 0, kMaxCharts);
}

void CGenericDataDlg::DeleteCharts()
{
    for (auto &chart : m_charts)
        chart.reset();
    m_chartCount = 0;
}

void CGenericDataDlg::ClearChartData()
{
    for (int i = 0; i < m_chartCount; ++i)
        if (m_charts[std::size_t(i)])
            m_charts[std::size_t(i)]->ClearData();
}

// ------------------------------------------------------------------ events

void CGenericDataDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_initialised)
        LayoutTable();
}

void CGenericDataDlg::paintEvent(QPaintEvent *)
{
    // An exception ends the whole pass, so the slots after the failing chart stay undrawn too.
    try {
        QPainter painter(this);
        CQWDraw dc(painter);
        DrawPane(dc, CQWRect(0, 0, width(), height()));
    } catch (...) {
        // A chart that fails to draw leaves its slot empty; the event loop must not see it.
    }
}

void CGenericDataDlg::LayoutTable()
{
    if (m_table) {
        m_list->setGeometry(0, 0, width(), height());
        m_list->show();
    } else {
        m_list->setGeometry(0, 0, 0, 0);
        m_list->hide();
    }
}
