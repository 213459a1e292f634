/*
 * Keeps a Qt GUI application alive for the test run and provides a paint engine that stores
 * drawing calls as data instead of making pixels. QPainter reports state changes first; the latest
 * transform, pen and brush are kept and applied to the shapes that follow, which are appended to
 * public vectors for the tests to search. Nothing here clears those vectors, so a separate drawing
 * needs a fresh device.
 */
#include "helper_recording.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QTextItem>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both
            // need static storage.
            static int argc = 1;
            static char name[] = "framework_tests";
            static char* argv[] = {name, nullptr};
            m_app = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};

// Registered during static initialisation, before the tests run; googletest takes ownership of the
// object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

QColor PenColor(const QPen& pen)
{
    // A pen with NoPen still carries a colour, so an invalid QColor marks that nothing was
    // stroked.
    return pen.style() == Qt::NoPen ? QColor() : pen.color();
}

QColor BrushColor(const QBrush& brush)
{
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

} // namespace

RecordingEngine::RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

void RecordingEngine::updateState(const QPaintEngineState& state)
{
    // Only the parts flagged dirty are taken over; the others keep their last value.
    if (state.state() & DirtyTransform)
        m_transform = state.transform();
    if (state.state() & DirtyPen)
        m_pen = state.pen();
    if (state.state() & DirtyBrush)
        m_brush = state.brush();
}

void RecordingEngine::drawLines(const QLine* l, int count)
{
    for (int i = 0; i < count; ++i)
        lines.push_back({m_transform.map(QLineF(l[i])), PenColor(m_pen)});
}

void RecordingEngine::drawLines(const QLineF* l, int count)
{
    for (int i = 0; i < count; ++i)
        lines.push_back({m_transform.map(l[i]), PenColor(m_pen)});
}

void RecordingEngine::drawRects(const QRect* r, int count)
{
    for (int i = 0; i < count; ++i)
        rects.push_back({m_transform.mapRect(QRectF(r[i])), PenColor(m_pen), BrushColor(m_brush)});
}

void RecordingEngine::drawRects(const QRectF* r, int count)
{
    for (int i = 0; i < count; ++i)
        rects.push_back({m_transform.mapRect(r[i]), PenColor(m_pen), BrushColor(m_brush)});
}

void RecordingEngine::drawEllipse(const QRectF& r)
{
    ellipses.push_back({m_transform.mapRect(r), PenColor(m_pen), BrushColor(m_brush)});
}

void RecordingEngine::drawPath(const QPainterPath& path)
{
    rects.push_back({m_transform.mapRect(path.boundingRect()), PenColor(m_pen), BrushColor(m_brush)});
}

void RecordingEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    if (mode == PolylineMode) {
        // A polyline of n points becomes n - 1 lines, so curves can be checked by counting
        // segments.
        for (int i = 1; i < count; ++i)
            lines.push_back({m_transform.map(QLineF(points[i - 1], points[i])), PenColor(m_pen)});
        return;
    }
    QPolygonF polygon;
    for (int i = 0; i < count; ++i)
        polygon << points[i];
    rects.push_back({m_transform.map(polygon).boundingRect(), PenColor(m_pen), BrushColor(m_brush)});
}

void RecordingEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode)
{
    std::vector<QPointF> f(points, points + count);
    drawPolygon(f.data(), count, mode);
}

void RecordingEngine::drawTextItem(const QPointF& p, const QTextItem& item)
{
    // Device y grows downwards, hence the minus: text running up the page maps the axis to (0,
    // -1), atan2 gives -90 and the rotation is 90.
    const QLineF axis = m_transform.map(QLineF(0, 0, 1, 0));
    const double rotation = -std::atan2(axis.dy(), axis.dx()) * 180.0 / M_PI;
    // The width stays in logical units while the baseline is mapped, so adding them is right only
    // without scaling or rotation.
    texts.push_back({item.text(), m_transform.map(p), item.width(), rotation, PenColor(m_pen)});
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmWidthMM:
        // 254 / 960 is 25.4 mm per 96 pixels in whole numbers: 960 pixels give 254 mm.
        return m_width * 254 / 960;
    case PdmHeightMM:
        return m_height * 254 / 960;
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(1 * devicePixelRatioFScale());
    default:
        return 0;
    }
}

std::vector<RecordedText> TextsNamed(const RecordingEngine& engine, const QString& text)
{
    std::vector<RecordedText> out;
    for (const auto& t : engine.texts)
        if (t.text == text)
            out.push_back(t);
    return out;
}
