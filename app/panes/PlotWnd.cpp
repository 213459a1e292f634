/*
 * Hosts the plot tile in a widget: it feeds the tile mouse and key events, paints it on screen or
 * on a printer, and keeps its settings in a small binary file. Create() must run before the window
 * is used, as it loads the settings and turns on resizing of the tile and saving on destruction.
 * While drawing, the tile asks this window for data, and the window passes each question to its
 * parent if that is a data source. Settings read from disk are tried on a scratch tile before the
 * real one takes them.
 */
#include "panes/PlotWnd.h"

#include "shell/SharedRoutines.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <exception>

namespace {

// Byte position of the colour count in the settings file.
constexpr int kColorCountOffset = 48;

// Accepts rectangles with ordered edges, empty ones included, whose coordinates all lie within
// about a million units of zero. This stops a damaged file from placing the tile at absurd
// coordinates.
bool ValidRect(const CQWRect &r)
{
    constexpr int limit = 1 << 20;
    return r.left <= r.right && r.top <= r.bottom && std::abs(r.left) < limit && std::abs(r.top) < limit
           && std::abs(r.right) < limit && std::abs(r.bottom) < limit;
}

} // namespace

CPlotWnd::CPlotWnd(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    // Without focus on click, the Escape key that cancels a drag would not reach keyPressEvent().
    setFocusPolicy(Qt::ClickFocus);
}

// A window that never went through Create() has loaded no settings, so saving it would overwrite
// the user's file with defaults.
CPlotWnd::~CPlotWnd()
{
    if (m_initialised)
        SaveSettingsFile();
}

void CPlotWnd::SetSettingsFolders(const QString &userFolder, const QString &programFolder)
{
    m_userFolder = userFolder;
    m_programFolder = programFolder;
}

QString CPlotWnd::UserFolder() const
{
    // Asked when used: the application's name may be set after the window is made.
    return m_userFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : m_userFolder;
}

QString CPlotWnd::UserSettingsPath() const
{
    return QDir(UserFolder()).filePath(QLatin1String(SettingsFileName()));
}

QString CPlotWnd::ProgramSettingsPath() const
{
    const QString folder = m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
    return QDir(folder).filePath(QLatin1String(SettingsFileName()));
}

// A change of parent hides a widget in Qt, so the caller has to show it afterwards. The parent is
// also where the plot data comes from, see ParentSource().
bool CPlotWnd::Create(QWidget *parent)
{
    setParent(parent);
    m_tile.SetOwner(this);
    LoadSettingsFile();
    m_initialised = true;
    return true;
}

// The tile is resized here directly because Qt postpones the resize event of a hidden widget until
// it is shown.
void CPlotWnd::MoveWindow(const QRect &geometry)
{
    setGeometry(geometry);
    if (m_initialised)
        m_tile.SetRect(GetPlotRect());
}

CQWRect CPlotWnd::GetPlotRect() const
{
    return CQWRect(kLeftMargin, kTopMargin, width() - kRightMargin, height() - kBottomMargin);
}

// ---------------------------------------------------------------- the settings file

void CPlotWnd::LoadSettingsFile()
{
    QString path = UserSettingsPath();
    if (!QFile::exists(path))
        path = ProgramSettingsPath();
    QFile file(path);
    // Anything larger than the layout is foreign: read no more than one byte beyond it.
    if (file.open(QIODevice::ReadOnly) && ApplySettingsImage(file.read(kSettingsFileSize + 1)))
        return;
    m_tile.SetRect(GetPlotRect());
}

QByteArray CPlotWnd::SettingsImage()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The second argument selects the direction: true stores the tile, false loads it.
    CKpArchive ar(&buffer, true);
    m_tile.Serialize(ar);
    return bytes;
}

// Returns false and leaves m_tile untouched unless the whole image passes. The cheap tests on
// exact size and colour count come first, so that an image with another layout is not parsed at
// all.
bool CPlotWnd::ApplySettingsImage(const QByteArray &image)
{
    if (image.size() != kSettingsFileSize)
        return false;
    if (qFromLittleEndian<qint32>(image.constData() + kColorCountOffset) != _TAGPlotSettings::kColorCount)
        return false;
    // QBuffer needs a QByteArray it may modify, hence the copy of the const argument.
    QByteArray bytes = image;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CKpArchive ar(&buffer, false);
    CKpTrackerGraph read;
    read.Serialize(ar);
    // Besides a clean read, every byte must have been used and the values must make sense: valid
    // settings, a selection flag of 0 or 1 and plausible rectangles.
    if (!ar.Ok() || !buffer.atEnd() || !read.Settings().IsValid() || (read.IsSelected() != 0 && read.IsSelected() != 1)
        || !ValidRect(read.GetRect()) || !ValidRect(read.GetPreviousRect()))
        return false;
    // The file's rectangle is the tile's until the window is first sized.
    buffer.seek(0);
    // The second pass loads the same bytes into the real tile; it needs the buffer back at the
    // start, since the first pass read to the end.
    CKpArchive again(&buffer, false);
    m_tile.Serialize(again);
    m_tile.SetOwner(this);
    return true;
}

// QSaveFile writes to a temporary file and replaces the old one only in commit(), so a failed save
// keeps the previous settings. commit() also returns false when an earlier write failed, which is
// why write() is not tested.
bool CPlotWnd::SaveSettingsFile()
{
    const QString folder = UserFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QSaveFile file(UserSettingsPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(SettingsImage());
    return file.commit();
}

// ---------------------------------------------------------------- data questions

CPlotDataSource *CPlotWnd::ParentSource() const
{
    return dynamic_cast<CPlotDataSource *>(parentWidget());
}

// Without a source the arguments keep the values the caller gave them, so the caller must set them
// beforehand. The two range questions below work the same way.
void CPlotWnd::OnPlotGetAxes(int &xVariable, std::uint32_t &yMask)
{
    if (CPlotDataSource *s = ParentSource())
        s->OnPlotGetAxes(xVariable, yMask);
}

const CGraphDataArray *CPlotWnd::OnPlotGetData()
{
    CPlotDataSource *s = ParentSource();
    return s ? s->OnPlotGetData() : nullptr;
}

void CPlotWnd::OnPlotGetSeriesRanges(const double *&minimum, const double *&maximum)
{
    if (CPlotDataSource *s = ParentSource())
        s->OnPlotGetSeriesRanges(minimum, maximum);
}

void CPlotWnd::OnPlotGetValueRange(double &minimum, double &maximum)
{
    if (CPlotDataSource *s = ParentSource())
        s->OnPlotGetValueRange(minimum, maximum);
}

// ---------------------------------------------------------------- events

void CPlotWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    CQWDraw dc(painter);
    dc.FillRect(CQWRect(0, 0, width(), height()), QW_WHITE);
    m_tile.Draw(dc);
}

void CPlotWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_initialised)
        m_tile.SetRect(GetPlotRect());
}

// A left press on empty ground deselects the tile; a press on the tile selects it and starts a
// drag. Track() only begins the drag, which the move, release and key handlers then carry on.
void CPlotWnd::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const int hit = m_tile.HitTest(point);
    if (hit == CKpTracker::hitNothing) {
        m_tile.SetSelected(0);
    } else {
        m_tile.SetLastHit(hit);
        m_tile.SetSelected(1);
        m_tile.BeforeTrack(point);
        m_tile.Track(this, point);
    }
    update();
}

void CPlotWnd::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tile.IsTracking()) {
        m_tile.TrackMove(event->position().toPoint());
        update();
    }
}

void CPlotWnd::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the left button ends a drag, so releasing another button during it has no effect.
    if (event->button() == Qt::LeftButton && m_tile.IsTracking()) {
        m_tile.EndTrack(event->position().toPoint());
        update();
    }
}

// The base handler is not called because it would forward to mousePressEvent() and start a drag
// with the second click.
void CPlotWnd::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // An exception must not escape from an event handler into Qt's event loop.
    try {
        m_tile.OnDoubleClick(event->position().toPoint());
    } catch (const std::exception &) {
        // The settings stay as they were.
    }
    update();
}

void CPlotWnd::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_tile.IsTracking()) {
        m_tile.CancelTrack();
        update();
        return;
    }
    // Escape without a drag goes to the base class, which lets the parent handle it, for instance
    // to close a dialog.
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- printing

void CPlotWnd::PrintPlot()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, 1);
    bool ok = false;
    // A callback, when set, takes the place of the print dialog and decides whether to print.
    if (m_askPrinter) {
        ok = m_askPrinter(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, 1);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        ok = dialog.exec() == QDialog::Accepted;
    }
    if (ok)
        PrintOn(printer);
}

bool CPlotWnd::PrintOn(QPrinter &printer)
{
    // The name has to be set before begin(), which starts the print job.
    printer.setDocName(QStringLiteral("test"));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PrintPage(painter, printer);
    return painter.end();
}

// Draws the tile with its window coordinates; the mapping set up first turns them into device
// units. The white background of paintEvent() is left out.
void CPlotWnd::PrintPage(QPainter &painter, const QPaintDevice &device)
{
    SetupPrintDC(painter, device);
    // The printer mapping shows a 1000-unit window from its margin on; a plot window wider
    // or taller than what fits on the page is scaled down so that none of it is cut off.
    const _TAGPrintMapping m = PrintMappingFor(device.width(), device.height());
    // Guards the divisions below against a zero scale or an empty window.
    if (m.scale > 0 && width() > 0 && height() > 0) {
        // The printable size is converted to window units. With a device 5000 wide, an origin of
        // 200 and a scale of 4, (5000 - 400) / 4 = 1150 units fit, so a window 2300 wide is halved
        // if its height needs no smaller factor.
        const double fitWidth = (device.width() - 2.0 * m.originX) / m.scale;
        const double fitHeight = (device.height() - 2.0 * m.originY) / m.scale;
        // The 1.0 keeps small windows from being enlarged, and one factor for both directions
        // keeps the proportions.
        const double fit = std::min({1.0, fitWidth / width(), fitHeight / height()});
        if (fit > 0 && fit < 1)
            painter.scale(fit, fit);
    }
    CQWDraw dc(painter);
    m_tile.Draw(dc);
}
