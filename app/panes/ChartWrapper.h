#pragma once
// CChartWrapper: the chart holder of the result panes. It is made for one pane chart kind
// (PaneChartKinds.h), holds one object of either chart family (a CDC-style tile or a WHO
// tile on the chart library) and forwards the operations the panes need to it, so that a pane
// drives both families alike. A holder with neither object (kind 14, a number outside 1 to
// 27, a kind not built yet, a failed allocation) is empty: every operation does nothing,
// GetGender answers 0 and AddNewData -1.
//
// Calling order of a pane: construct for the kind; SetDataPath (WHO) or SetGraphFolder
// (tiles); SetGender; LoadData; SetCalculator (tiles) or SetWHOCalculator (WHO); per entry
// AddNewData, then SetAge, SetTestDate (valid dates only) and the value setters with the index
// it gave; Draw from the pane's layout; ClearData before the points are rebuilt. A pane that
// needs another kind or gender deletes the holder and makes a new one. Values pass through
// unconverted: ages in months, centimetres and kilograms, or what the kind keeps in a field.

#include "QWDraw.h"

#include <QString>

#include <memory>

class CalculateObj;
class CCDCChartsDrawingObj;
class CGrowthChartObj;
class CWHOCalculateObj;

class CChartWrapper
{
public:
    // Kinds 1 to 14 ask the tile factory, every other kind the WHO factory.
    explicit CChartWrapper(int kind);
    // Holders of an object the pane made itself (a tile or a library chart in tile style).
    CChartWrapper(int kind, std::unique_ptr<CCDCChartsDrawingObj> tile);
    CChartWrapper(int kind, std::unique_ptr<CGrowthChartObj> chart);
    ~CChartWrapper();
    CChartWrapper(const CChartWrapper &) = delete;
    CChartWrapper &operator=(const CChartWrapper &) = delete;

    int GetKind() const { return m_kind; }
    bool IsEmpty() const { return !m_tile && !m_chart; }
    // The held object of either family (null when the holder holds the other or none).
    CCDCChartsDrawingObj *Tile() const { return m_tile.get(); }
    CGrowthChartObj *Chart() const { return m_chart.get(); }

    void ClearData();
    void SetGender(int gender);
    int GetGender() const;
    void Draw(CQWDraw &dc, const CQWRect &r);
    void LoadData();
    int AddNewData();
    // An index the held object does not have is ignored by a tile; a chart follows the
    // library's rules.
    void SetAge(int i, float months);
    void SetTestDate(int i, double date);
    void SetHeadCir(int i, float value);
    void SetHeight(int i, float value);
    void SetWeight(int i, float value);
    // WHO tiles: the folder of the reference files. Tiles ignore it.
    void SetDataPath(const QString &path);
    // Tiles: the folder of their percentile graph files. WHO tiles ignore it.
    void SetGraphFolder(const QString &folder);
    // The waist tile's options (kind 9 only; ignored on every other kind).
    void SetRaceGroup(int group);
    void SetChildMode(int child);
    void ShowPercentileLabels(int show);
    // Calculators of the program's global calculator, not owned: the WHO member for WHO
    // tiles, the CDC member for tiles (each ignored by the other family).
    void SetWHOCalculator(CWHOCalculateObj *calculator);
    void SetCalculator(CalculateObj *calculator);

private:
    std::unique_ptr<CCDCChartsDrawingObj> m_tile;
    std::unique_ptr<CGrowthChartObj> m_chart;
    int m_kind;
};
