// The output paths of every chart: each only picks a device, its size and its mapping, then
// calls DrawGrowthChart.
#include "GrowthChartObj.h"
#include "QWThumb.h"

#include "BitmapFile.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The same ratio as 1138.39 to 812 in PrintRect, so an image 1000 wide comes out about 1402 high.
constexpr double kImageAspect = 1.4019607843137254;

} // namespace

void CGrowthChartObj::Render(QPaintDevice& device, const CQWRect& r)
{
    QPainter painter(&device);
    // The painter stays inactive when it cannot begin on the device; nothing is drawn then.
    if (!painter.isActive())
        return;
    CQWDraw dc(painter);
    DrawGrowthChart(dc, r);
}

QImage CGrowthChartObj::RenderImage()
{
    const int w = m_imageWidth;
    const int h = QWTrunc(w * kImageAspect);
    QImage image(w, h, QImage::Format_RGB32);
    // An image that could not be allocated is handed back null, which SaveToBMP tests for before
    // it writes.
    if (image.isNull())
        return image;
    // A new QImage has undefined pixels, so it is filled before the chart is drawn over it.
    image.fill(Qt::white);
    const int dx = QWTrunc(w * 0.04);
    const int dy = QWTrunc(h * 0.02);
    Render(image, CQWRect(0, 0, w, h).Deflated(dx, dy));
    return image;
}

bool CGrowthChartObj::CreateBMPFile(const QString& path, const QImage& image, int bitsPerPixel)
{
    return QWWriteBitmapFile(path, image, bitsPerPixel);
}

void CGrowthChartObj::SaveToBMP(QPaintDevice* reference, const QString& path)
{
    // Without a reference device, or with one that reports no positive depth, the file gets 32
    // bits per pixel.
    const int depth = reference ? reference->depth() : 32;
    const QImage image = RenderImage();
    if (!image.isNull())
        CreateBMPFile(path, image, depth > 0 ? depth : 32);
}

void CGrowthChartObj::SaveToJpeg(QPaintDevice*, const QString& path)
{
    const QImage image = RenderImage();
    CQWThumb thumb;
    thumb.SaveDCToJPEGFile(path, image);
}

CQWRect CGrowthChartObj::PrintRect(const CQWRect& r)
{
    // 812 + 80 wide, 1138.39 + 60 high
    return CQWRect(r.left, r.top, r.left + 892, r.top + QWTrunc(1138.392156862745 + 60));
}

void CGrowthChartObj::SetPrintAlign(CQWDraw& dc, const QPaintDevice& printer) const
{
    const int h = printer.width();
    const int v = printer.height();
    // The origin moves in by about 5.9% of the width and 5.7% of the height: 294 for a width of
    // 5000.
    dc.SetIsotropicMapping(QSize(1000, 1000), QSize(h, v), QPoint(QWTrunc(h * 0.1176) / 2, QWTrunc(v * 0.0568)));
}

bool CGrowthChartObj::PrintOnPrinter(QPrinter& printer, const CQWRect& r)
{
    printer.setDocName(QStringLiteral("test"));
    printer.setFromTo(1, 1);
    QPainter painter;
    // The mapping and the drawing need a running painter, so a printer that cannot start ends the
    // job here.
    if (!painter.begin(&printer))
        return false;
    CQWDraw dc(painter);
    SetPrintAlign(dc, printer);
    DrawGrowthChart(dc, PrintRect(r));
    return painter.end();
}

void CGrowthChartObj::OnPrintFile(const CQWRect& r)
{
    QPrinter printer(QPrinter::HighResolution);
    // The page range is fixed to page 1, because a chart is drawn as a single page.
    printer.setFromTo(1, 1);
    QPrintDialog dialog(&printer);
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintOnPrinter(printer, r);
}
