// Test helpers of the pane tests: a tile on the tile base's drawing road, a library chart
// that counts what its holder forwards, and a Qt application for GoogleTest programs.
#pragma once

#include "GrowthChartObj.h"
#include "QWScale.h"
#include "panes/CDCChartsDrawingObj.h"

#include <QGuiApplication>

// A tile of value (weight field, 0 to 100) for age (0 to 36 months): title, frame, five grid
// lines and one dot per measurement with its value label, all through the base's routines.
class CSampleTile : public CCDCChartsDrawingObj
{
public:
    void DrawChart(CQWDraw &dc, const CQWRect &r) override
    {
        ++draws;
        DrawFramed(dc, r, QStringLiteral("Sample tile: value for age"), [this](CQWDraw &dc, const CQWRect &plot) {
            lastPlot = plot;
            const CQWLinearMap x(0, 36, plot.left, plot.Width());
            const CQWLinearMap y(100, 0, plot.top, plot.Height());
            dc.SelectPen(GetPen(2));
            const CQWSteps rows(plot.top, plot.Height() / 5.0, 5);
            for (int k = 1; k < 5; ++k)
                dc.Line(QPoint(plot.left, rows.At(k)), QPoint(plot.right, rows.At(k)));
            for (int i = 0; i < GetDataCount(); ++i) {
                const _TAGQWCommentdata *d = GetData(i);
                if (d->dWeight > 0)
                    DrawMeasurementPoint(dc, plot, QPoint(x.ToPixel(d->dAge), y.ToPixel(d->dWeight)),
                                         GetPointRadius(plot), d->dWeight, 0, d->dAge, kLabelValue);
            }
        });
    }
    void LoadCurveData() override { ++loads; }
    void SetRaceGroup(int group) override { raceGroup = group; }
    void SetChildMode(int child) override { childMode = child; }

    int draws = 0;
    int loads = 0;
    int raceGroup = -1;
    int childMode = -1;
    CQWRect lastPlot;
};

// A library chart that records the calls its holder forwards through its virtual operations.
class CCountingChart : public CGrowthChartObj
{
public:
    void DrawGrowthChart(CQWDraw &, const CQWRect &r) override { drawnIn = r, ++draws; }
    void LoadStandarCurveData() override { ++loads; }
    int draws = 0;
    int loads = 0;
    CQWRect drawnIn;
};

// GoogleTest programs draw text, which needs a GUI application.
inline void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "panes";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
}
