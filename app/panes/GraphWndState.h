#pragma once
// CGraphWndState: the "Standard Growth Chart" tab without its window. It holds the growth
// standard, the chart list of that standard, the one full-page chart made for the selected
// entry, the person plotted on it, the zoom of the page and the two scroll bars, and does
// everything the tab's controls and the main view ask of it. The window (CGraphWnd) only moves
// values between these and its controls and draws the chart where ChartRect says.
//
// The chart list pairs every chart as a boys' entry followed by a girls' entry, so the
// position of an entry tells the sex of its chart (even: boys). The one unpaired entry, the
// motor-milestone chart, stands at an even position and so counts as a boys' chart.

#include "QWDraw.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CEntryItemData;
class CGeneralCalculateObj;
class CGraphChartSource;
class CGrowthChartObj;
class CHybridDatabase;
class CPersonItemData;

// One chart-list entry: the library chart id and the text shown.
struct CGraphChartEntry
{
    long id = 0;
    QString text;
    bool operator==(const CGraphChartEntry &) const = default;
};

// One scroll bar as the tab keeps it: range minimum .. maximum (the page extent), page size
// (the view's extent) and position, and whether it is shown.
struct CGraphScrollBar
{
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    bool shown = false;
    // The largest position: the page's far edge at the view's far edge.
    int MaxPosition() const { return maximum - page > minimum ? maximum - page : minimum; }
};

class CGraphWndState
{
public:
    // The band of controls along the top, and the margins of the page's view area.
    static constexpr int kBandHeight = 30;
    static constexpr int kMargin = 20;
    // The page at zoom 1, portrait; landscape charts turn it.
    static constexpr double kPageWidth = 700;
    static constexpr double kPageHeight = 1006.25;
    static constexpr double kStartZoom = 1.2;
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 2.0;
    static constexpr double kZoomStep = 0.2;
    // A line step of a scroll bar, in pixels.
    static constexpr int kLineStep = 5;
    static constexpr COLORREF kBackgroundColor = 0xF3D8CF;
    static constexpr long kMilestoneChartId = 15;
    static constexpr int kMilestoneCount = 6;

    enum Axis { Horizontal = 0, Vertical = 1 };

    // What a chart is given of each entry (and of the person, for the milestones).
    enum Measure : unsigned {
        MeasureHeadCir = 1,
        MeasureHeight = 2,
        MeasureWeight = 4,
        MeasureArmCir = 8,
        MeasureSubscapular = 16,
        MeasureTriceps = 32,
        MeasureSystolic = 64,
        MeasureDiastolic = 128,
        MeasureMilestones = 256,
    };

    // The person's six motor-milestone ages in months by milestone number (sitting without
    // support first); 0 or less when not reached or not recorded.
    using Milestones = std::array<double, kMilestoneCount>;
    using MilestoneReader = std::function<Milestones(int personId)>;

    explicit CGraphWndState(const CGraphChartSource &source);
    ~CGraphWndState();
    CGraphWndState(const CGraphWndState &) = delete;
    CGraphWndState &operator=(const CGraphWndState &) = delete;

    // ---- the lists
    // The five growth standards with their numbers, sorted by text as the standard list shows them.
    static std::vector<std::pair<QString, int>> StandardEntries();
    // The charts of a standard in list order; any standard but 1, 2, 4 and 5 has the WHO for
    // Canada list.
    static std::vector<CGraphChartEntry> ChartEntries(int standard);
    // The chart selected when a standard's list is filled: 1, 6, 19, 33, 36; 1 for any other
    // standard, which its list does not hold.
    static long FirstChartId(int standard);
    static bool IsBoysPosition(int position) { return position >= 0 && position % 2 == 0; }
    static unsigned MeasuresOf(long id);

    // ---- the page
    static bool IsLandscape(long id);
    // The page at the origin: 700 x 1006.25 times the zoom, turned for a landscape chart,
    // truncated to whole pixels.
    static CQWRect PageRect(long id, double zoom);
    // The client less the control band on top and the margins at the other sides.
    static CQWRect ViewArea(const CQWRect &client);
    // The page placed in the view area: centred along an axis where the area is larger,
    // otherwise at its start; then moved back by the scroll positions.
    static CQWRect PlacePage(const CQWRect &viewArea, const CQWRect &page, int scrollX, int scrollY);

    // ---- the date a point is plotted on: the entry's test date when valid (after 1900),
    // else the birthday (when valid) plus the entry's age in days, else none (OLE date).
    static std::optional<double> PointDate(const CEntryItemData &entry, const CPersonItemData &person);

    // The person's milestones as stored in the records database; all 0 when the person has
    // none or the database cannot answer.
    static Milestones ReadMilestones(CHybridDatabase &db, int personId);

    // ---- wiring
    void SetSource(const CGraphChartSource &source) { m_source = &source; }
    // The program's calculator (not owned): its CDC and WHO members go to every chart, and
    // its data folder is the charts' folder unless SetDataPath names another.
    void SetCalculator(CGeneralCalculateObj *calculator) { m_calculator = calculator; }
    void SetDataPath(const QString &path) { m_dataPath = path; }
    QString DataPath() const;
    void SetMilestoneReader(MilestoneReader reader) { m_readMilestones = std::move(reader); }

    // ---- what the view asks
    // Stores both (1 = inches, 1 = pounds) and writes them into the chart.
    void SetUnits(int lengthUnit, int weightUnit);
    // False (nothing done) when the standard is current; otherwise stores it and fills the
    // chart list for it.
    bool SetStandard(int standard);
    // Stores the person (not owned; may be null) and shows it: plotted when the selected
    // chart's sex is the person's; when it is not, the same chart for the person's sex is
    // selected and plotted; the motor-milestone chart, which has no girls' entry, is then
    // shown without the person.
    void SetPerson(CPersonItemData *person);

    // ---- what the controls ask
    // Standard list: the chart list of the standard, its first chart loaded (not plotted);
    // the standard becomes current.
    void ChooseStandard(int standard);
    // Chart list: the chart of the entry, plotted when the sexes match.
    void SelectChart(int position);
    // Check box: the flag, then the chart plotted again (or reloaded empty).
    void SetShowPercentile(int show);
    // "+" and "-": the zoom by one step within 1.0 .. 2.0, then the scroll bars for the client.
    void ZoomIn(const CQWRect &client);
    void ZoomOut(const CQWRect &client);
    // A scroll bar moved; the position is held within the bar's range.
    void SetScrollPosition(Axis axis, int position);

    // ---- steps of the above, public for the window and the tests
    void FillChartList(int standard);
    bool GenderMatches() const;
    void LoadChart(long id);
    void PlotPerson(long id);
    // At the start: ranges 0 .. the page extents, page sizes a tenth of them, positions 0.
    void InitScrollBars();
    // Per axis: hidden (position 0) when the page is smaller than the view area, otherwise
    // shown over the page extent with the view's extent as page size, the position scaled
    // with the page so that the same part of the page stays in view.
    void UpdateScrollBars(const CQWRect &client);

    // ---- state
    int GetStandard() const { return m_standard; }
    int GetLengthUnit() const { return m_lengthUnit; }
    int GetWeightUnit() const { return m_weightUnit; }
    int GetShowPercentile() const { return m_showPercentile; }
    double GetZoom() const { return m_zoom; }
    CPersonItemData *GetPerson() const { return m_person; }
    const std::vector<CGraphChartEntry> &Entries() const { return m_entries; }
    int Selection() const { return m_selection; }
    // The id of the selected entry; 0 when nothing is selected.
    long SelectedId() const;
    CGrowthChartObj *Chart() const { return m_chart.get(); }
    // A chart is selected but the library has none of its id.
    bool IsChartMissing() const { return m_selection >= 0 && !m_chart; }
    // What the tab says in place of a missing chart.
    QString MissingChartText() const;
    const CGraphScrollBar &ScrollBar(Axis axis) const { return m_bars[axis]; }
    CQWRect PageRect() const { return PageRect(SelectedId(), m_zoom); }
    CQWRect ChartRect(const CQWRect &client) const;

private:
    void AddEntryPoint(const CEntryItemData &entry, long id, unsigned measures);
    void AddMilestones();
    void Zoom(double zoom, const CQWRect &client);

    const CGraphChartSource *m_source;
    CGeneralCalculateObj *m_calculator = nullptr;
    QString m_dataPath;
    MilestoneReader m_readMilestones;

    int m_standard = 1;
    int m_lengthUnit = 1;
    int m_weightUnit = 1;
    int m_showPercentile = 1;
    double m_zoom = kStartZoom;
    CPersonItemData *m_person = nullptr;
    std::vector<CGraphChartEntry> m_entries;
    int m_selection = -1;
    std::unique_ptr<CGrowthChartObj> m_chart;
    std::array<CGraphScrollBar, 2> m_bars;
};
