/*
 * Describes four growth charts as plain data and hands each description to the shared tile base
 * through a constructor. A description joins the mapped value range, three edge scales, the curve
 * file and the rule for plotting measurements. Scale fractions are worked out from the mapped
 * range, so a changed map needs new fractions and labels too.
 */
#include "panes/InfantTiles.h"

namespace {
using Scale = CTileScale;

// The seven curves every infant tile draws, by record slot, and their numbers.
CQWCurveSetDesc InfantCurves(const char *file, double cutoff, double labelAt)
{
    CQWCurveSetDesc c;
    c.file = QLatin1String(file);
    // Slots and labels pair by position: slot 1 carries 3 and slot 4 carries 50, so both lists
    // must change together.
    c.percentiles = {1, 2, 3, 4, 5, 6, 7};
    c.labels = QStringList{"3", "10", "25", "50", "75", "90", "97"};
    c.cutoff = cutoff;
    c.labelAt = labelAt;
    return c;
}

// One division per month, matching the 0 to 36 X range of the three tiles charted against age.
Scale MonthScale()
{
    return Scale::Walk(Scale::Bottom, 36, 36).Labelled(3).Labels(0, 36, 3, 0, 3).Caption("AGE (MONTHS)", 18);
}

// Points of measurements up to 36.5 months.
CTilePoints InfantPoints(CTilePoints::Value value, int labelKind)
{
    CTilePoints p;
    p.value = value;
    p.maxAge = 36.5;
    p.labelKind = labelKind;
    return p;
}

CTileDesc HeadCircumference()
{
    CTileDesc d;
    d.title = QStringLiteral("Birth To 36 months:Head circumference for age");
    d.map = {0, 36, 30.48, 53.34};
    // The right scale's fractions come from the map, which spans 53.34 - 30.48 = 22.86 cm. The
    // offset 0.014873 of that is 0.34 cm, putting the first mark at 53 cm; 0.96238 of it is 22 cm,
    // one per division. Label index 1 therefore reads 52.
    d.scales = {
        Scale::Walk(Scale::Left, 36, 36).Labelled(4).Labels(4, 36, 4, 20, -1).Caption("Head Cir.(inch)", 19),
        Scale::Walk(Scale::Right, 22, 22, 0.96238, 0.014873)
            .Labelled(2, 1)
            .Labels(1, 21, 2, 52, -2)
            .Caption("Head Cir.(cm)", 12),
        MonthScale(),
    };
    d.curveList = TileCurveList::Length;
    d.curves = InfantCurves("Hcageinf_Graph.txt", 241, 34.5);
    d.curves.joinBeyond = true; // rows from 241 months on still join, halfway up from the last point
    d.points = InfantPoints(CTilePoints::HeadCirc, CCDCChartsDrawingObj::kLabelHCForAge);
    return d;
}

CTileDesc WeightForLength()
{
    CTileDesc d;
    d.title = QStringLiteral("Birth To 36 months: Weight for length");
    d.map = {45, 104, 0.454, 22.7, 59, 22.246};
    // The map runs from 1 to 50 lb at 0.454 kg each, hence 49 divisions on the left. Along the
    // bottom, 0.0122 of 59 cm leads from 45 to 45.72 cm, which is 18 inches.
    d.scales = {
        Scale::Walk(Scale::Left, 49, 49).Labelled(4).Labels(0, 48, 4, 50, -4).Caption("Weight (lb)", 25),
        Scale::Walk(Scale::Right, 21, 21, 0.944, 0.0315).Labelled(2).Labels(0, 20, 2, 22, -2).Caption("Weight (kg)", 11),
        Scale::Walk(Scale::Bottom, 22, 22, 0.9471, 0.0122)
            .Labelled(2)
            .Labels(0, 22, 2, 18, 2)
            .Caption("Length (inch)", 12),
    };
    d.curveList = TileCurveList::Weight;
    d.curves = InfantCurves("Wtleninf_Graph.txt", 241, 102.5);
    d.points = InfantPoints(CTilePoints::Weight, CCDCChartsDrawingObj::kLabelWeightForHeight);
    d.points.xIsHeight = true;
    d.points.lengthFromHeight = true;
    return d;
}

CTileDesc WeightForAge()
{
    CTileDesc d;
    d.title = QStringLiteral("Birth To 36 months: Weight for age");
    d.map = {0, 36, 2, 18};
    // The left scale is fitted to 35 one-pound steps down from 39 lb but walks 34 of them: the
    // next mark, 4 lb or 1.816 kg, would lie below the map's 2 kg floor.
    d.scales = {
        Scale::Walk(Scale::Left, 34, 35, 0.993125, 0.0184)
            .Labelled(2, 1)
            .Labels(1, 33, 2, 38, -2)
            .Caption("Weight (lb)", 18),
        Scale::Walk(Scale::Right, 32, 32).Labelled(2).Labels(2, 32, 2, 17, -1).Caption("Weight (kg)", 17),
        MonthScale(),
    };
    d.curveList = TileCurveList::Weight;
    d.curves = InfantCurves("Wtageinf_graph.txt", 241, 34.5);
    d.points = InfantPoints(CTilePoints::Weight, CCDCChartsDrawingObj::kLabelWeightForAge);
    return d;
}

CTileDesc LengthForAge()
{
    CTileDesc d;
    d.title = QStringLiteral("Birth To 36 months: Length for age");
    d.map = {0, 36, 40, 105};
    d.scales = {
        Scale::Walk(Scale::Left, 25, 25, 0.9769, 0.01323)
            .Labelled(2, 1)
            .Labels(1, 25, 2, 40, -2)
            .Caption("Length (inch)", 13),
        Scale::Walk(Scale::Right, 65, 65)
            .Labelled(5)
            .Labels(5, 65, 5, 100, -5)
            .Caption("Length (cm)", 33)
            .CaptionGap(7, 6),
        MonthScale(),
    };
    d.curveList = TileCurveList::Length;
    d.curves = InfantCurves("lengthage_graph.txt", 36, 34.5);
    d.points = InfantPoints(CTilePoints::Height, CCDCChartsDrawingObj::kLabelHeightForAge);
    return d;
}
} // namespace

CB36MHCADrawingObj::CB36MHCADrawingObj() : CDescribedTileObj(HeadCircumference()) {}
CB36MWLDrawingObj::CB36MWLDrawingObj() : CDescribedTileObj(WeightForLength()) {}
CB36MWADrawingObj::CB36MWADrawingObj() : CDescribedTileObj(WeightForAge()) {}
CB36MLADrawingObj::CB36MLADrawingObj() : CDescribedTileObj(LengthForAge()) {}
