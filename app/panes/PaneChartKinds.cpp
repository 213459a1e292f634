/*
 * Maps a chart kind number to its tile family, class name and maker, and builds tiles from that
 * mapping. A single constant table holds it all, and each public function starts by looking up its
 * row there, so a new kind needs only a new row and its include. Kinds 1 to 13 are CDC-style tiles
 * and 15 to 27 WHO tiles; 14 is a known number with no tile. The two families have different base
 * classes, hence two maker columns and two factories.
 */
#include "panes/PaneChartKinds.h"

#include "GrowthChartObj.h"
#include "panes/AdultTiles.h"
#include "panes/BPTile.h"
#include "panes/CDCChartsDrawingObj.h"
#include "panes/ChildTiles.h"
#include "panes/InfantTiles.h"
#include "panes/WaistTile.h"
#include "panes/WHOATOADrawingObj.h"
#include "panes/WHOBTOADrawing519Obj.h"
#include "panes/WHOBTOADrawingObj.h"
#include "panes/WHOHCTOADrawingObj.h"
#include "panes/WHOHTOADrawing519Obj.h"
#include "panes/WHOHTOADrawingObj.h"
#include "panes/WHOMMDrawingObj.h"
#include "panes/WHOSSTOADrawingObj.h"
#include "panes/WHOTSTOADrawingObj.h"
#include "panes/WHOWTOADrawing510Obj.h"
#include "panes/WHOWTOADrawingObj.h"
#include "panes/WHOWTOHDrawingObj.h"
#include "panes/WHOWTOLDrawingObj.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {
using TileMaker = std::unique_ptr<CCDCChartsDrawingObj> (*)();
using ChartMaker = std::unique_ptr<CGrowthChartObj> (*)();

// Gives each tile class a plain function of one common type, which a constant table can store. The
// class must derive from the base and have a default constructor. The caller owns the result and
// deletes it through the base pointer, so the base needs a virtual destructor.
template <typename Tile>
std::unique_ptr<CCDCChartsDrawingObj> MakeTile()
{
    return std::make_unique<Tile>();
}

// The family decides which factory accepts the row, and the maker must stand in the column of that
// family. With the maker in the other column the kind would still count as built, but its factory
// would return null.
struct KindRow
{
    int kind;
    PaneChartFamily family;
    const char *className;
    TileMaker tile;   // CDC-style tiles
    ChartMaker chart; // WHO tiles
};

// The maker of a WHO tile class.
template <typename Tile>
std::unique_ptr<CGrowthChartObj> WHOTile()
{
    return std::make_unique<Tile>();
}

// One row per kind. A tile class that is written gets its maker here, for example
// `[]() -> std::unique_ptr<CCDCChartsDrawingObj> { return std::make_unique<CB36MHCADrawingObj>(); }`.
constexpr KindRow kKinds[] = {
    {1, PaneChartFamily::CDCTile, "CB36MHCADrawingObj", MakeTile<CB36MHCADrawingObj>, nullptr},
    {2, PaneChartFamily::CDCTile, "CB36MWLDrawingObj", MakeTile<CB36MWLDrawingObj>, nullptr},
    {3, PaneChartFamily::CDCTile, "CB36MWADrawingObj", MakeTile<CB36MWADrawingObj>, nullptr},
    {4, PaneChartFamily::CDCTile, "CB36MLADrawingObj", MakeTile<CB36MLADrawingObj>, nullptr},
    {5, PaneChartFamily::CDCTile, "C2TO5WLDrawingObj", MakeTile<C2TO5WLDrawingObj>, nullptr},
    {6, PaneChartFamily::CDCTile, "C2TO20HADrawingObj", MakeTile<C2TO20HADrawingObj>, nullptr},
    {7, PaneChartFamily::CDCTile, "C2TO20WADrawingObj", MakeTile<C2TO20WADrawingObj>, nullptr},
    {8, PaneChartFamily::CDCTile, "C2TO20BMIDrawingObj", MakeTile<C2TO20BMIDrawingObj>, nullptr},
    {9, PaneChartFamily::CDCTile, "CWaistChartDrawingObj", MakeTile<CWaistChartDrawingObj>, nullptr},
    {10, PaneChartFamily::CDCTile, "CBPDrawingObj", MakeTile<CBPDrawingObj>, nullptr},
    {11, PaneChartFamily::CDCTile, "C20UpWADrawingObj", MakeTile<C20UpWADrawingObj>, nullptr},
    {12, PaneChartFamily::CDCTile, "C20UpHADrawingObj", MakeTile<C20UpHADrawingObj>, nullptr},
    {13, PaneChartFamily::CDCTile, "C20UpBMIDrawingObj", MakeTile<C20UpBMIDrawingObj>, nullptr},
    {14, PaneChartFamily::None, "", nullptr, nullptr},
    {15, PaneChartFamily::WHOTile, "CWHOATOADrawingObj", nullptr, WHOTile<CWHOATOADrawingObj>},
    {16, PaneChartFamily::WHOTile, "CWHOBTOADrawingObj", nullptr, WHOTile<CWHOBTOADrawingObj>},
    {17, PaneChartFamily::WHOTile, "CWHOBTOADrawing519Obj", nullptr, WHOTile<CWHOBTOADrawing519Obj>},
    {18, PaneChartFamily::WHOTile, "CWHOHCTOADrawingObj", nullptr, WHOTile<CWHOHCTOADrawingObj>},
    {19, PaneChartFamily::WHOTile, "CWHOHTOADrawingObj", nullptr, WHOTile<CWHOHTOADrawingObj>},
    {20, PaneChartFamily::WHOTile, "CWHOHTOADrawing519Obj", nullptr, WHOTile<CWHOHTOADrawing519Obj>},
    {21, PaneChartFamily::WHOTile, "CWHOSSTOADrawingObj", nullptr, WHOTile<CWHOSSTOADrawingObj>},
    {22, PaneChartFamily::WHOTile, "CWHOTSTOADrawingObj", nullptr, WHOTile<CWHOTSTOADrawingObj>},
    {23, PaneChartFamily::WHOTile, "CWHOWTOADrawingObj", nullptr, WHOTile<CWHOWTOADrawingObj>},
    {24, PaneChartFamily::WHOTile, "CWHOWTOADrawing510Obj", nullptr, WHOTile<CWHOWTOADrawing510Obj>},
    {25, PaneChartFamily::WHOTile, "CWHOWTOHDrawingObj", nullptr, WHOTile<CWHOWTOHDrawingObj>},
    {26, PaneChartFamily::WHOTile, "CWHOWTOLDrawingObj", nullptr, WHOTile<CWHOWTOLDrawingObj>},
    {27, PaneChartFamily::WHOTile, "CWHOMMDrawingObj", nullptr, WHOTile<CWHOMMDrawingObj>},
};

// Finds the first row with this number, or null when there is none. The search compares the stored
// number, so the order of the rows is free, but a repeated number would hide the later row. The
// pointer refers to the constant table and stays valid for the whole run.
const KindRow *RowOf(int kind)
{
    const auto row = std::find_if(std::begin(kKinds), std::end(kKinds), [kind](const KindRow &r) { return r.kind == kind; });
    return row == std::end(kKinds) ? nullptr : row;
}

// The factories answer "none" when memory runs out, so that the holder stays empty.
template <typename T, typename Maker>
std::unique_ptr<T> Make(Maker maker)
{
    // A row may name a class without having a maker; it then yields no tile instead of a call
    // through a null pointer.
    if (!maker)
        return nullptr;
    try {
        return maker();
    } catch (const std::bad_alloc &) {
        // Only a failed allocation becomes null; any other exception from a tile's constructor
        // passes on to the caller.
        return nullptr;
    }
}
} // namespace

PaneChartFamily FamilyOfPaneChartKind(int kind)
{
    const KindRow *row = RowOf(kind);
    return row ? row->family : PaneChartFamily::None;
}

QString PaneChartKindClassName(int kind)
{
    const KindRow *row = RowOf(kind);
    // An unknown kind and kind 14 both give an empty name, so the name can't tell them apart.
    return row ? QLatin1String(row->className) : QString();
}

bool PaneChartKindIsBuilt(int kind)
{
    const KindRow *row = RowOf(kind);
    // One maker in either column is enough; kind 14 has neither and answers false, as does an
    // unknown number.
    return row && (row->tile || row->chart);
}

std::unique_ptr<CCDCChartsDrawingObj> CreateCDCDrawingObj(int kind)
{
    const KindRow *row = RowOf(kind);
    // A kind of the other family is refused here: 16 gives null, while the WHO factory builds a
    // CWHOBTOADrawingObj for it.
    if (!row || row->family != PaneChartFamily::CDCTile)
        return nullptr;
    // The base type is spelled out because it appears only in the return type and can't be deduced
    // from the maker.
    return Make<CCDCChartsDrawingObj>(row->tile);
}

// Builds a new tile at every call and hands it to the caller. Null can mean an unknown kind, a CDC
// kind, kind 14, a row without a maker or no memory, so the result must be checked before use.
std::unique_ptr<CGrowthChartObj> CreateWHODrawingObj(int kind)
{
    const KindRow *row = RowOf(kind);
    if (!row || row->family != PaneChartFamily::WHOTile)
        return nullptr;
    return Make<CGrowthChartObj>(row->chart);
}
