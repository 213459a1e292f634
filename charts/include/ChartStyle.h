// The chart style bits of a library chart (CGrowthChartObj::SetChartStyle, default
// CHART_STYLE_PAGE). The plot-engine charts read them to choose between the printable page and
// the compact tile of a result pane, and, on two-measure charts, the measure a tile shows.
#pragma once

// The full page; when clear the chart draws a tile.
inline constexpr int CHART_STYLE_PAGE = 0x1;
// A two-measure chart's tile shows the length or stature (CHART_STYLE_WEIGHT is then not read).
inline constexpr int CHART_STYLE_LENGTH = 0x2;
// A two-measure chart's tile shows the weight on its own kilogram axis, weights unshifted.
inline constexpr int CHART_STYLE_WEIGHT = 0x4;
// The compact tile; some charts draw a tile only with this bit.
inline constexpr int CHART_STYLE_TILE = 0x8;
