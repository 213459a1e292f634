// What the WHO curve chart tests share: the data folders, the drawing and plot rectangles of a
// 1430 x 1020 drawing, a chart drawn on a recording device, the mapping cases, where a
// person's point must stand, and the check of the three outputs.
#pragma once

#include "WHOGrowthCurveChartObj.h"

#include "helper_recording.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace whotest {

inline const QString kStandard = QStringLiteral(NG_TEST_DATA_DIR "standard/");
inline const QString kFixtures = QStringLiteral(NG_TEST_FIXTURE_DIR);
inline const CQWRect kDrawing(0, 0, 1430, 1020); // page (57, 141, 1374, 980), plot (195, 187, 1235, 842)
inline const CQWRect kPlot(195, 187, 1235, 842);

// Draws the chart on a recording device of the drawing rectangle's size.
struct Recorded
{
    RecordingDevice device{1430, 1020};

    explicit Recorded(CWHOGrowthCurveChartObj& chart)
    {
        QPainter painter(&device);
        CQWDraw dc(painter);
        chart.DrawGrowthChart(dc, kDrawing);
    }
    const RecordingEngine& engine() const { return device.engine(); }
    std::vector<RecordedLine> LinesOf(const QColor& c) const
    {
        std::vector<RecordedLine> out;
        for (const auto& l : engine().lines)
            if (l.color == c)
                out.push_back(l);
        return out;
    }
};

struct MappingCase
{
    const char* name;
    int id;
    long sex;
    double x;
    double value;
    QPoint expected;
};

// The case's value at its x in a data rectangle 600 x 300 at (100, 50).
inline QPoint MappedPoint(CWHOGrowthCurveChartObj& chart, const MappingCase& c)
{
    chart.SetGender(c.sex);
    QPoint p;
    chart.GetCoordinator(p, c.x, c.value, CQWRect(100, 50, 700, 350));
    return p;
}

enum class Where { None, Inside, LeftEdge, RightEdge, TopEdge, BottomEdge };

// A drawn point on the data rectangle's edge the case names, or inside it.
inline void ExpectPointWhere(const QPoint& p, const CQWRect& data, Where where)
{
    switch (where) {
    case Where::LeftEdge: EXPECT_EQ(p.x(), data.left); break;
    case Where::RightEdge: EXPECT_EQ(p.x(), data.right); break;
    case Where::TopEdge: EXPECT_EQ(p.y(), data.top); break;
    case Where::BottomEdge: EXPECT_EQ(p.y(), data.bottom); break;
    default: EXPECT_TRUE(data.Contains(p)) << p.x() << "," << p.y(); break;
    }
}

// The chart prints to a PDF and saves a BMP and a JPEG 600 pixels wide, into dir.
inline void ExpectEveryOutput(CWHOGrowthCurveChartObj& chart, const QTemporaryDir& dir, int id)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("chart%1.pdf").arg(id));
    printer.setOutputFileName(pdf);
    EXPECT_TRUE(chart.PrintOnPrinter(printer, CQWRect(0, 0, 100, 100)));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    chart.SetImageWidth(600);
    const QString bmp = dir.filePath(QStringLiteral("chart%1.bmp").arg(id));
    chart.SaveToBMP(nullptr, bmp);
    EXPECT_EQ(QImage(bmp).size(), QSize(600, 427));
    const QString jpeg = dir.filePath(QStringLiteral("chart%1.jpg").arg(id));
    chart.SaveToJpeg(nullptr, jpeg);
    EXPECT_EQ(QImage(jpeg).size(), QSize(600, 427));
}

} // namespace whotest
