// The WHO curve tiles, as descriptions side by side: what differs between them is only these
// numbers (title line, value grid by sex, axis).
#include "panes/WHOATOADrawingObj.h"
#include "panes/WHOBTOADrawing519Obj.h"
#include "panes/WHOBTOADrawingObj.h"
#include "panes/WHOHCTOADrawingObj.h"
#include "panes/WHOHTOADrawing519Obj.h"
#include "panes/WHOHTOADrawingObj.h"
#include "panes/WHOSSTOADrawingObj.h"
#include "panes/WHOTSTOADrawingObj.h"
#include "panes/WHOWTOADrawing510Obj.h"
#include "panes/WHOWTOADrawingObj.h"
#include "panes/WHOWTOHDrawingObj.h"
#include "panes/WHOWTOLDrawingObj.h"

namespace {

using LeftEdge = CWHOTileAxis::LeftEdge;

// Both sexes on one grid.
CWHOTileGrid SameForBoth(const CWHOTileGridSex &grid, double unit, const char *title, int halfWidths, int gap = -1)
{
    return CWHOTileGrid{grid, grid, unit, QString::fromLatin1(title), halfWidths, gap};
}

CWHOTileGrid BySex(const CWHOTileGridSex &boys, const CWHOTileGridSex &girls, double unit, const char *title,
                   int halfWidths)
{
    return CWHOTileGrid{boys, girls, unit, QString::fromLatin1(title), halfWidths, -1};
}

// 3 months to 5 years, a unit a month: lines every quarter year to 60 months, labels 9 .. 57
// every half year; the last three units are the curve labels'.
CWHOTileAxis ThreeMonthsToFive()
{
    return CWHOTileAxis{60, 3, 1, {3, 57, 3}, {6, 54, 6}, 1, 30, QStringLiteral("Age (Months)"), LeftEdge::PaddedMonth,
                        false};
}

// A unit a centimetre from `first`: lines and labels every 5 cm over `count` cm.
CWHOTileAxis BySize(int units, int first, int count, int captionUnit, const char *caption)
{
    return CWHOTileAxis{units, double(first), 1, {5, count, 5}, {5, count, 5}, 2, captionUnit,
                        QString::fromLatin1(caption), LeftEdge::Plain, false};
}

// 5 to 19 years, a unit a quarter year: a line every half year, labels 5 .. 19 every year.
CWHOTileAxis FiveToNineteen()
{
    return CWHOTileAxis{58, 5, 0.25, {0, 56, 2}, {0, 56, 4}, 1, 27, QStringLiteral("Age (Years)"), LeftEdge::None,
                        false};
}

// 5 to 10 years, a unit a month: a line every quarter year, labels 5 .. 10 every year.
CWHOTileAxis FiveToTen()
{
    return CWHOTileAxis{62, 5, 1.0 / 12, {0, 60, 3}, {0, 60, 12}, 1, 31, QStringLiteral("Age (Years)"),
                        LeftEdge::None, false};
}

CWHOTileDescription Tile(const char *title, CWHOTileGrid grid, CWHOTileAxis axis)
{
    return CWHOTileDescription{QString::fromLatin1(title), std::move(grid), false, std::move(axis)};
}

CWHOTileDescription BirthToFiveTile(const char *title, CWHOTileGrid grid)
{
    return CWHOTileDescription{QString::fromLatin1(title), std::move(grid), true, {}};
}

} // namespace

// Rows of each grid: {top, bottom, lines {first, last, every}, labels {first, last, every},
// width row, title row}.

const CWHOTileDescription &CWHOATOADrawingObj::TileLayout()
{
    static const CWHOTileDescription d =
        Tile("3 Months To 5 Years:Arm circumference for age",
             BySex({20, 11.5, {1, 17, 1}, {0, 16, 2}, 2, 9}, {20.5, 11, {1, 19, 1}, {1, 19, 2}, 1, 10}, 0.5,
                   "Arm circumference (cm)", 3),
             ThreeMonthsToFive());
    return d;
}

const CWHOTileDescription &CWHOSSTOADrawingObj::TileLayout()
{
    static const CWHOTileDescription d =
        Tile("3 Months To 5 Years: Subscapular skinfold for age",
             BySex({11, 3.5, {1, 15, 1}, {0, 14, 2}, 2, 8}, {11.5, 4, {1, 15, 1}, {1, 15, 2}, 1, 8}, 0.5,
                   "Subscapular skinfold (mm)", 3),
             ThreeMonthsToFive());
    return d;
}

const CWHOTileDescription &CWHOTSTOADrawingObj::TileLayout()
{
    static const CWHOTileDescription d =
        Tile("3 Months To 5 Years: Triceps skinfold for age",
             BySex({13.5, 4.5, {1, 18, 1}, {1, 17, 2}, 1, 10}, {15, 5, {1, 20, 1}, {0, 20, 2}, 2, 11}, 0.5,
                   "Triceps skinfold (mm)", 4),
             ThreeMonthsToFive());
    return d;
}

const CWHOTileDescription &CWHOHCTOADrawingObj::TileLayout()
{
    static const CWHOTileDescription d = BirthToFiveTile(
        "0 To 5 Years: Head circumference for age",
        BySex({54.5, 32, {1, 45, 4}, {1, 45, 4}, 1, 23}, {53.5, 31, {3, 43, 4}, {3, 43, 4}, 3, 23}, 0.5,
              "Head circumference (cm)", 3));
    return d;
}

const CWHOTileDescription &CWHOBTOADrawingObj::TileLayout()
{
    // 21.4 and 9.6 are not whole multiples of 0.2 in binary: the row pitch follows the
    // divisor the two give (58.99999999999999), and only the whole values are lined.
    static const CWHOTileDescription d = BirthToFiveTile(
        "0 To 5 Years: BMI for age",
        SameForBoth({21.4, 9.6, {2, 57, 5}, {2, 57, 5}, 2, 30}, 0.2, "BMI (kg/m2)", 4));
    return d;
}

const CWHOTileDescription &CWHOHTOADrawingObj::TileLayout()
{
    static const CWHOTileDescription d = BirthToFiveTile(
        "0 To 5 Years: Height for age",
        SameForBoth({122, 43, {2, 77, 5}, {2, 77, 5}, 2, 40}, 1, "Length/Height (cm)", 3));
    return d;
}

const CWHOTileDescription &CWHOWTOADrawingObj::TileLayout()
{
    static const CWHOTileDescription d = BirthToFiveTile(
        "0 To 5 Years: Weight for age", SameForBoth({25, 1, {1, 24, 1}, {1, 23, 2}, 1, 12}, 1, "Weight (kg)", 4));
    return d;
}

const CWHOTileDescription &CWHOWTOHDrawingObj::TileLayout()
{
    // The top edge is labelled but not lined again; the title stands on row 24 for both sexes.
    static const CWHOTileDescription d =
        Tile("2 To 5 Years: Weight for Height",
             BySex({28, 5, {4, 44, 4}, {0, 44, 4}, 0, 24}, {29, 5, {2, 46, 4}, {2, 46, 4}, 2, 24}, 0.5, "Weight (kg)",
                   3),
             BySize(57, 65, 55, 28, "Height (cm)"));
    return d;
}

const CWHOTileDescription &CWHOWTOLDrawingObj::TileLayout()
{
    static const CWHOTileDescription d =
        Tile("0 To 2 Years: Weight for length",
             SameForBoth({23, 1, {2, 42, 4}, {2, 42, 4}, 2, 24}, 0.5, "Weight (kg)", 3),
             BySize(68, 45, 65, 35, "Length (cm)"));
    return d;
}

// The school-age grids run from edge to edge, their labels 5 pixels off the frame: the label
// column is as wide as its first (widest) label.

const CWHOTileDescription &CWHOBTOADrawing519Obj::TileLayout()
{
    static const CWHOTileDescription d =
        Tile("5 To 19 Years:BMI for age",
             SameForBoth({38, 10, {0, 56, 1}, {0, 56, 4}, 0, 28}, 0.5, "BMI (kg/m2)", 4, 5), FiveToNineteen());
    return d;
}

const CWHOTileDescription &CWHOHTOADrawing519Obj::TileLayout()
{
    static const CWHOTileDescription d =
        Tile("5 To 19 Years:Height for age",
             SameForBoth({200, 90, {0, 110, 2}, {0, 110, 10}, 0, 55}, 1, "Height (cm)", 4, 5), FiveToNineteen());
    return d;
}

const CWHOTileDescription &CWHOWTOADrawing510Obj::TileLayout()
{
    static const CWHOTileDescription d =
        Tile("5 To 10 Years: Weight for age", SameForBoth({62, 12, {0, 50, 1}, {2, 47, 5}, 2, 25}, 1, "Weight (kg)", 4),
             FiveToTen());
    return d;
}

CWHOATOADrawingObj::CWHOATOADrawingObj() : CWHOCurveTile(TileLayout()) {}
CWHOSSTOADrawingObj::CWHOSSTOADrawingObj() : CWHOCurveTile(TileLayout()) {}
CWHOTSTOADrawingObj::CWHOTSTOADrawingObj() : CWHOCurveTile(TileLayout()) {}
CWHOHCTOADrawingObj::CWHOHCTOADrawingObj() : CWHOCurveTile(TileLayout()) {}
CWHOBTOADrawingObj::CWHOBTOADrawingObj() : CWHOCurveTile(TileLayout()) {}
CWHOHTOADrawingObj::CWHOHTOADrawingObj() : CWHOCurveTile(TileLayout()) {}
CWHOWTOADrawingObj::CWHOWTOADrawingObj() : CWHOCurveTile(TileLayout()) {}
CWHOWTOHDrawingObj::CWHOWTOHDrawingObj() : CWHOCurveTile(TileLayout()) {}
CWHOWTOLDrawingObj::CWHOWTOLDrawingObj() : CWHOCurveTile(TileLayout()) {}
CWHOBTOADrawing519Obj::CWHOBTOADrawing519Obj() : CWHOCurveTile(TileLayout()) {}
CWHOHTOADrawing519Obj::CWHOHTOADrawing519Obj() : CWHOCurveTile(TileLayout()) {}
CWHOWTOADrawing510Obj::CWHOWTOADrawing510Obj() : CWHOCurveTile(TileLayout()) {}
