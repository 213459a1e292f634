/*
 * Describes the blood pressure chart afresh on each call from two flags: one picks the pressure
 * caption, the other the age span with its axis and point limits.
 */
#include "panes/BPTile.h"

namespace {
using Scale = CTileScale;
} // namespace

CTileDesc CBPDrawingObj::Description() const
{
    const bool child = m_child != 0;
    CTileDesc d;
    d.title = QStringLiteral("Blood pressure data");
    d.map = child ? CTileMap{0, 216, 20, 180} : CTileMap{216, 960, 20, 180};
    // 80 steps over 160 mmHg are 2 each, so labels 5 steps apart fall by 10, from 170 to 20; both
    // age axes step by 12 months.
    d.scales = {
        Scale::Walk(Scale::Left, 80, 80)
            .Labelled(5)
            .Labels(5, 80, 5, 170, -10)
            .Caption(m_systolic == 0 ? QStringLiteral("Diastolic BP (mmHg)") : QStringLiteral("Systolic BP (mmHg)"), 41),
        child ? Scale::Walk(Scale::Bottom, 18, 18).Labelled(2).Labels(0, 18, 2, 0, 2).Caption("AGE (YEARS)", 10)
              : Scale::Walk(Scale::Bottom, 62, 62).Labelled(5).Labels(0, 60, 5, 18, 5).Caption("AGE (YEARS)", 32),
    };
    d.points.value = CTilePoints::Height;
    d.points.minAge = child ? 0 : 216;
    d.points.maxAge = child ? 216 : 1e300;
    d.points.labelKind = kLabelValue;
    d.points.labelFrom = CTilePoints::LabelTheWeightField;
    return d;
}
