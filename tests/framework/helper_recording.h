// Test helpers of the framework tests: a Qt application for the whole run, and a paint device
// that records what is drawn on it (lines, rectangles, ellipses, text) in device coordinates.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

struct RecordedLine
{
    QLineF line;
    QColor color;
    bool horizontal() const { return qAbs(line.y1() - line.y2()) < 0.01; }
    bool vertical() const { return qAbs(line.x1() - line.x2()) < 0.01; }
};

struct RecordedShape
{
    QRectF rect; // mapped bounding rectangle
    QColor pen;  // invalid when no pen
    QColor brush; // invalid when no brush
};

struct RecordedText
{
    QString text;
    QPointF baseline; // device position of the text's baseline start
    double width = 0; // advance in logical units
    double rotation = 0; // degrees, counter-clockwise positive
    QColor color;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine();
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override;
    void drawLines(const QLine* lines, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawRects(const QRect* rects, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawEllipse(const QRectF& r) override;
    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
    void drawTextItem(const QPointF& p, const QTextItem& item) override;
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }

    std::vector<RecordedLine> lines;
    std::vector<RecordedShape> rects;
    std::vector<RecordedShape> ellipses;
    std::vector<RecordedText> texts;

private:
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
};

class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(int width, int height) : m_width(width), m_height(height) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    RecordingEngine& engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width;
    int m_height;
    mutable RecordingEngine m_engine;
};

// Texts recorded with exactly this string.
std::vector<RecordedText> TextsNamed(const RecordingEngine& engine, const QString& text);
