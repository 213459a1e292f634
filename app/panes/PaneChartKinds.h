#pragma once
// The pane chart kinds: the program's own numbering of the small charts its result panes
// show (distinct from the chart library's chart ids), and the two factories that make them.
// Kinds 1 to 13 are CDC-style tiles (on CCDCChartsDrawingObj), 14 names no chart, 15 to 27
// are WHO tiles (on the chart library's WHO chart classes).
//
// Every kind is one row of the table in PaneChartKinds.cpp: its number, its class name and
// how to make it. A kind whose class is not written yet has no maker and gives no object, so
// a chart holder of that kind is empty. Adding a tile class means filling in its row.

#include <QString>

#include <memory>

class CCDCChartsDrawingObj;
class CGrowthChartObj;

enum PaneChartKind : int {
    kKindInfantHCForAge = 1,        // CB36MHCADrawingObj
    kKindInfantWeightForLength = 2, // CB36MWLDrawingObj
    kKindInfantWeightForAge = 3,    // CB36MWADrawingObj
    kKindInfantLengthForAge = 4,    // CB36MLADrawingObj
    kKindWeightForStature2To5 = 5,  // C2TO5WLDrawingObj
    kKindStatureForAge = 6,         // C2TO20HADrawingObj
    kKindWeightForAge = 7,          // C2TO20WADrawingObj
    kKindBMIForAge = 8,             // C2TO20BMIDrawingObj
    kKindWaist = 9,                 // CWaistChartDrawingObj
    kKindBloodPressure = 10,        // CBPDrawingObj
    kKindAdultWeight = 11,          // C20UpWADrawingObj
    kKindAdultHeight = 12,          // C20UpHADrawingObj
    kKindAdultBMI = 13,             // C20UpBMIDrawingObj
    kKindNone = 14,
    kKindWHOArmCir = 15,            // CWHOATOADrawingObj
    kKindWHOBMI = 16,               // CWHOBTOADrawingObj
    kKindWHOBMI519 = 17,            // CWHOBTOADrawing519Obj
    kKindWHOHeadCir = 18,           // CWHOHCTOADrawingObj
    kKindWHOHeight = 19,            // CWHOHTOADrawingObj
    kKindWHOHeight519 = 20,         // CWHOHTOADrawing519Obj
    kKindWHOSubscapular = 21,       // CWHOSSTOADrawingObj
    kKindWHOTriceps = 22,           // CWHOTSTOADrawingObj
    kKindWHOWeight = 23,            // CWHOWTOADrawingObj
    kKindWHOWeight510 = 24,         // CWHOWTOADrawing510Obj
    kKindWHOWeightForHeight = 25,   // CWHOWTOHDrawingObj
    kKindWHOWeightForLength = 26,   // CWHOWTOLDrawingObj
    kKindWHOMotorMilestones = 27,   // CWHOMMDrawingObj
};

// Which family a kind belongs to.
enum class PaneChartFamily { None, CDCTile, WHOTile };
PaneChartFamily FamilyOfPaneChartKind(int kind);
// The class a kind is drawn by ("" for 14 and for numbers outside 1 to 27).
QString PaneChartKindClassName(int kind);
// True when the kind's class exists, so that the factories make an object for it.
bool PaneChartKindIsBuilt(int kind);

// A new tile of the kind's class with its defaults, or null for a kind outside 1 to 13, a
// kind whose class is not written yet, or when memory runs out. The caller owns it.
std::unique_ptr<CCDCChartsDrawingObj> CreateCDCDrawingObj(int kind);
// A new WHO tile for kinds 15 to 27 on the library class's defaults with the program's
// overrides, or null as above. The caller owns it.
std::unique_ptr<CGrowthChartObj> CreateWHODrawingObj(int kind);
