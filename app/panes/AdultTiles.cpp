/*
 * Builds three adult age charts from descriptions: the constructors fix the title, value range,
 * side scales and, for BMI, coloured bands, and the shared class adds the age axis whenever
 * Description is called. DrawChart first settles m_minAge and m_maxAge, fitting them to the stored
 * measurements unless SetAgeRange gave a usable range, then hands over to the base drawing.
 */
#include "panes/AdultTiles.h"

#include "panes/ChildTiles.h"

#include <algorithm>
#include <utility>

namespace {
using Scale = CTileScale;

CTileDesc Measure(const char *title, double low, double high, CTilePoints::Value value, std::vector<CTileScale> scales)
{
    CTileDesc d;
    d.title = QLatin1String(title);
    d.map.yLow = low;
    d.map.yHigh = high;
    d.scales = std::move(scales);
    d.points.value = value;
    d.points.join = true;
    return d;
}

Scale AdultBmiScale(Scale::Side side)
{
    // The 66 steps span the 13 to 46 set in BmiMeasure, 0.5 each, so labels 4 steps apart fall by
    // 2, from 46 at the top to 14 at step 64. Change both ranges together.
    return Scale::Walk(side, 66, 66).Labelled(4).Labels(0, 64, 4, 46, -2).Caption("BMI (kg/m^2)", 34);
}

// The adult BMI categories, bottom to top.
std::vector<CTileBand> BmiBands()
{
    return {
        {-1e300, 18.5, QWRgb(255, 255, 89), QStringLiteral("Underweight")},
        {18.5, 24.99, QWRgb(128, 255, 0), QStringLiteral("Normal")},
        {24.99, 29.99, QWRgb(128, 128, 0), QStringLiteral("Overweight")},
        {29.99, 34.99, QWRgb(255, 128, 0), QStringLiteral("Obese (Class 1)")},
        {34.99, 39.99, QWRgb(255, 128, 128), QStringLiteral("Obese (Class 2)")},
        {39.99, 1e300, QWRgb(255, 0, 0), QStringLiteral("Obese (Class 3)")},
    };
}

CTileDesc BmiMeasure()
{
    CTileDesc d = Measure("BMI for Age", 13, 46, CTilePoints::Bmi, {AdultBmiScale(Scale::Left), AdultBmiScale(Scale::Right)});
    d.bands = BmiBands();
    return d;
}
} // namespace

C20UpTileObj::C20UpTileObj(CTileDesc measure) : CDescribedTileObj(std::move(measure)) {}

void C20UpTileObj::FitAgeRange(const std::vector<double> &agesMonths, int &minYears, int &maxYears)
{
    minYears = 0;
    maxYears = 200;
    if (agesMonths.empty())
        return;
    const auto [youngest, oldest] = std::minmax_element(agesMonths.begin(), agesMonths.end());
    // Ages of 250 and 400 months give 20 - 2 = 18 and 33 + 2 = 35 years. The cap of 2000000 keeps
    // the quotient within an int, and an age of -1 pulls the minimum to 0.
    minYears = std::max(0, QWTrunc(std::min(*youngest, 2000000.0) / 12) - 2);
    maxYears = std::min(200, QWTrunc(std::max(*oldest, 0.0) / 12) + 2);
    // Ages beyond the axis's end would leave no span to draw on.
    if (minYears >= maxYears)
        minYears = maxYears - 1;
}

void C20UpTileObj::SetAgeRange(int minYears, int maxYears)
{
    m_minAge = minYears;
    m_maxAge = maxYears;
    // Must follow both assignments, since RangeIsSet reads them; giving -1, -1 turns fitting back
    // on for the next drawing.
    m_rangeGiven = RangeIsSet();
}

bool C20UpTileObj::GetAgeRange(int *minYears, int *maxYears) const
{
    if (minYears)
        *minYears = m_minAge;
    if (maxYears)
        *maxYears = m_maxAge;
    return true;
}

void C20UpTileObj::DrawChart(CQWDraw &dc, const CQWRect &r)
{
    if (!m_rangeGiven) {
        std::vector<double> ages;
        for (int i = 0; i < GetDataCount(); ++i)
            ages.push_back(GetData(i)->dAge);
        FitAgeRange(ages, m_minAge, m_maxAge);
    }
    CDescribedTileObj::DrawChart(dc, r);
}

CTileDesc C20UpTileObj::Description() const
{
    CTileDesc d = CDescribedTileObj::Description();
    // Before a drawing the range may still be -1, -1, which becomes 0 to 1 year here, so the axis
    // has a width.
    const int lo = std::max(m_minAge, 0);
    const int hi = std::max(m_maxAge, lo + 1);
    d.map.xLow = 12.0 * lo;
    d.map.xHigh = 12.0 * hi;
    d.points.minAge = 12.0 * lo - 1;
    d.points.maxAge = 12.0 * hi;
    // Goes into this call's own copy, so repeated calls do not pile up age axes.
    d.scales.push_back(Scale::Walk(Scale::Bottom, 100, 100)
                           .Labelled(10)
                           .Ticked(5)
                           .OtherSteps(CQWTick::Edge)
                           .Labels(0, 0, 1, lo, 0)
                           .ValueLabels(10, lo, hi - lo, 1)
                           .Caption("AGE (YEARS)", 50));
    return d;
}

C20UpWADrawingObj::C20UpWADrawingObj()
    : C20UpTileObj(Measure("Weight for Age", 10, 105, CTilePoints::Weight, {PoundScale2To20(), KilogramScale2To20()}))
{
}

C20UpHADrawingObj::C20UpHADrawingObj()
    : C20UpTileObj(
          Measure("Height for Age", 75, 195, CTilePoints::Height, {StatureInchScale(), StatureCentimetreScale()}))
{
}

C20UpBMIDrawingObj::C20UpBMIDrawingObj() : C20UpTileObj(BmiMeasure()) {}
