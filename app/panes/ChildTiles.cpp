/*
 * Describes the four child tiles as data: axis map, scales, curve file and the rule for measured
 * points. Each constructor hands its finished description to CDescribedTileObj, which does the
 * loading and drawing. The step count, label interval and label values of a scale must agree with
 * the map of the tile that uses it, and the shared scales at the end must agree with every map
 * they are put on.
 */
#include "panes/ChildTiles.h"

#include <utility>

namespace {
using Scale = CTileScale;

// The slots and labels pair up by index. The cutoff of 241 is exclusive, so a row at 240.5 is
// still joined.
CQWCurveSetDesc ChildCurves(const char *file, std::vector<int> curveSlots, QStringList labels, double labelAt)
{
    CQWCurveSetDesc c;
    c.file = QLatin1String(file);
    c.percentiles = std::move(curveSlots);
    c.labels = std::move(labels);
    c.cutoff = 241;
    // Compared for equality with a row's x value, so it has to be one the file contains; otherwise
    // the curves get no labels.
    c.labelAt = labelAt;
    return c;
}

const QStringList kSevenLabels{"3", "10", "25", "50", "75", "90", "97"};

Scale AgeYearsScale()
{
    // The 216 months from 24 to 240 make 36 steps of 6 months; a label on every second step starts
    // at 2 and adds 1, reaching 20 at step 36.
    return Scale::Walk(Scale::Bottom, 36, 36).Labelled(2).Labels(0, 36, 2, 2, 1).Caption("AGE (YEARS)", 18);
}

Scale BmiScale(Scale::Side side)
{
    // Side scales count from the top: 46 steps of 0.5 cover 36 down to 13, and a label every 4
    // steps takes off 2, giving 14 at step 44.
    return Scale::Walk(side, 46, 46).Labelled(4).Labels(0, 44, 4, 36, -2).Caption("BMI (kg/m^2)", 24);
}

// Measurements from 23.5 to 240 months.
CTilePoints ChildPoints(CTilePoints::Value value, int labelKind)
{
    CTilePoints p;
    p.value = value;
    p.minAge = 23.5;
    p.maxAge = 240;
    p.labelKind = labelKind;
    return p;
}

CTileDesc WeightForStature()
{
    CTileDesc d;
    d.title = QStringLiteral("2 To 5 Years: Weight for height");
    d.map = {77, 121.5, 8, 31};
    d.scales = {
        Scale::Walk(Scale::Left, 50, 50, 0.986956, 0.00556).Labelled(4).Labels(0, 48, 4, 68, -4).Caption("Weight (lb)", 26),
        Scale::Walk(Scale::Right, 23, 23).Labelled(2).Labels(0, 22, 2, 31, -2).Caption("Weight (kg)", 12),
        Scale::Walk(Scale::Bottom, 16, 16, 0.91326, 0.0391)
            .MarkStart()
            .Labelled(2)
            .Labels(0, 16, 2, 31, 2)
            .Caption("Height (inch)", 8),
    };
    // The loader keeps the 85th percentile of this file in slot 6 and the 97th in slot 9.
    d.curveList = TileCurveList::BMI;
    // Slots 6 and 8, the 85th and 95th, are left out to match the seven labels. The label position
    // is a height in cm here, not an age.
    d.curves = ChildCurves("Wtstat_Graph.txt", {1, 2, 3, 4, 5, 7, 9}, kSevenLabels, 120.5);
    d.points = ChildPoints(CTilePoints::Weight, CCDCChartsDrawingObj::kLabelWeightForHeight);
    d.points.maxAge = 60;
    d.points.xIsHeight = true;
    d.points.minX = 77;
    d.points.maxX = 121.5;
    d.points.lengthFromHeight = true;
    return d;
}

CTileDesc StatureForAge()
{
    CTileDesc d;
    d.title = QStringLiteral("2 To 20 Years: Height for Age");
    d.map = {24, 240, 75, 195};
    d.scales = {StatureInchScale(), StatureCentimetreScale(), AgeYearsScale()};
    d.curveList = TileCurveList::Length;
    d.curves = ChildCurves("Statage_Graph.txt", {1, 2, 3, 4, 5, 6, 7}, kSevenLabels, 235.5);
    // Moves the cutoff to 240 and lets the row at exactly 240 in.
    d.curves.cutoff = 240;
    d.curves.inclusive = true;
    d.points = ChildPoints(CTilePoints::Height, CCDCChartsDrawingObj::kLabelHeightForAge);
    return d;
}

CTileDesc WeightForAge()
{
    CTileDesc d;
    d.title = QStringLiteral("2 To 20 Years: Weight for Age");
    d.map = {24, 240, 10, 105};
    d.scales = {PoundScale2To20(), KilogramScale2To20(), AgeYearsScale()};
    d.curveList = TileCurveList::Weight;
    d.curves = ChildCurves("Wtage_Graph.txt", {1, 2, 3, 4, 5, 6, 7}, kSevenLabels, 235.5);
    d.points = ChildPoints(CTilePoints::Weight, CCDCChartsDrawingObj::kLabelWeightForAge);
    return d;
}

CTileDesc BmiForAge()
{
    CTileDesc d;
    d.title = QStringLiteral("2 To 20 Years: BMI for Age");
    d.map = {24, 240, 13, 36};
    d.scales = {BmiScale(Scale::Left), BmiScale(Scale::Right), AgeYearsScale()};
    d.curveList = TileCurveList::BMI;
    d.curves = ChildCurves("Bmiage_Graph.txt", {1, 2, 3, 4, 5, 6, 7, 8, 9},
                           {"3", "10", "25", "50", "75", "85", "90", "95", "97"}, 235.5);
    d.points = ChildPoints(CTilePoints::Bmi, CCDCChartsDrawingObj::kLabelBMIForAge);
    return d;
}
} // namespace

CTileScale StatureInchScale()
{
    // 195 down to 75 cm is 47.24 inches, so 46 one-inch steps take 0.97367 of the height, and the
    // first, 76 inches, lies 0.77 inch or 0.01633 of the height below the top.
    return Scale::Walk(Scale::Left, 46, 46, 0.97367, 0.01633).Labelled(4).Labels(0, 44, 4, 76, -4).Caption("Height (inch)", 23);
}

CTileScale StatureCentimetreScale()
{
    return Scale::Walk(Scale::Right, 60, 60).Labelled(5).Labels(5, 60, 5, 185, -10).Caption("Length (cm)", 30);
}

CTileScale PoundScale2To20()
{
    return Scale::Walk(Scale::Left, 207, 207, 0.98924, 0.0061)
        .Labelled(20)
        .Ticked(4)
        .OtherSteps(CQWTick::Edge)
        .Labels(0, 200, 20, 230, -20)
        .Caption("Weight (lb)", 104);
}

CTileScale KilogramScale2To20()
{
    return Scale::Walk(Scale::Right, 95, 95)
        .Labelled(10)
        .Ticked(2)
        .OtherSteps(CQWTick::Edge)
        .Labels(10, 90, 10, 95, -10)
        .Caption("Weight (kg)", 48);
}

C2TO5WLDrawingObj::C2TO5WLDrawingObj() : CDescribedTileObj(WeightForStature()) {}
C2TO20HADrawingObj::C2TO20HADrawingObj() : CDescribedTileObj(StatureForAge()) {}
C2TO20WADrawingObj::C2TO20WADrawingObj() : CDescribedTileObj(WeightForAge()) {}
C2TO20BMIDrawingObj::C2TO20BMIDrawingObj() : CDescribedTileObj(BmiForAge()) {}
