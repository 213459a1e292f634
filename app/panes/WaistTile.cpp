/*
 * Builds the waist tile's description from the child mode, the race group and the gender: its map,
 * three scales, percentile lines and point rules. Nothing is cached, so a changed setting takes
 * effect in the next description built.
 */
#include "panes/WaistTile.h"

#include "CalculateObj.h"

namespace {
using Scale = CTileScale;

// The lines run from 2 to 18 years.
constexpr double kLinesFrom = 24;
constexpr double kLinesTo = 216;
constexpr int kLinePercentiles[] = {10, 25, 50, 75, 90};
} // namespace

CTileDesc CWaistChartDrawingObj::Description() const
{
    const bool child = m_child != 0;
    CTileDesc d;
    d.title = QStringLiteral("Waist for age");
    d.map = child ? CTileMap{24, 240, 40, 150} : CTileMap{216, 960, 40, 150};
    d.scales = {
        Scale::Walk(Scale::Left, 43, 43, 0.9929, 0.0071).Labelled(4).Labels(0, 40, 4, 59, -4).Caption("Waist (inch)", 22),
        Scale::Walk(Scale::Right, 55, 55).Labelled(5).Labels(5, 55, 5, 140, -10).Caption("Waist (cm)", 28),
        child ? Scale::Walk(Scale::Bottom, 18, 18).Labelled(2).Labels(0, 18, 2, 2, 2)
              : Scale::Walk(Scale::Bottom, 62, 62).Labelled(4).Labels(0, 60, 4, 18, 4),
    };
    // back() is the bottom scale only while that scale stays last in the list above.
    d.scales.back().Caption("AGE (YEARS)", 0, Scale::InsideBottom);
    if (child)
        if (const CalculateObj::WaistLine *lines = CalculateObj::GetWaistLines(m_raceGroup, GetGender())) {
            for (int k = 0; k < 5; ++k) {
                const CalculateObj::WaistLine &l = lines[k];
                // The map counts in months and the slope is per year, hence the division by 12: a
                // line runs from intercept + 2 * slope at 24 to intercept + 18 * slope at 216.
                d.lines.push_back({kLinesFrom, l.intercept + kLinesFrom / 12 * l.slope, kLinesTo,
                                   l.intercept + kLinesTo / 12 * l.slope, QString::number(kLinePercentiles[k])});
            }
        }
    d.points.value = CTilePoints::HeadCirc;
    d.points.minAge = child ? 23.9 : 216;
    // 1e300 sets no practical upper age for adult points, although the map ends at 960 months.
    d.points.maxAge = child ? 240 : 1e300;
    d.points.labelKind = kLabelWholeValue;
    d.points.labelFrom = CTilePoints::LabelTheWeightField;
    return d;
}
