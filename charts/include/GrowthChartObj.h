// CGrowthChartObj: the base of every full-page growth chart. It holds the person shown, the
// person's measurements, the colours, units and sizes of the drawing, the data folder of the
// curve files and the two calculators; it lays out the page, writes the shared labels and
// sends the one drawing path (DrawGrowthChart) to the printer, to BMP and JPEG files and to
// any paint device.
#pragma once

#include "qwcharts_export.h"

#include "QWChartDesc.h"
#include "QWDraw.h"
#include "ReferenceLists.h"

#include <QString>

class CalculateObj;
class CWHOCalculateObj;
class QImage;
class QPaintDevice;
class QPrinter;

// Colours and marker size of one drawing, copied from the chart before its steps run.
struct CQWChartStyle
{
    COLORREF lineColor = QWRgb(50, 50, 255);
    COLORREF lightLineColor = QWRgb(207, 216, 243);
    COLORREF topColor = QW_BLACK;
    COLORREF bottomColor = QW_BLACK;
    COLORREF standardLineColor = QWRgb(0, 0, 255);
    int pointSize = -1;
};

class QWCHARTS_EXPORT CGrowthChartObj
{
public:
    CGrowthChartObj();
    virtual ~CGrowthChartObj();
    CGrowthChartObj(const CGrowthChartObj&) = delete;
    CGrowthChartObj& operator=(const CGrowthChartObj&) = delete;

    // ---- virtual operations, in the order every chart family relies on
    virtual void DrawGrowthChart(CQWDraw& dc, const CQWRect& r);
    virtual void LoadStandarCurveData();
    virtual void RemoveAllCommData();
    virtual float GetWeight(long n) const;
    virtual float GetHeight(long n) const;
    virtual float GetHeadCir(long n) const;
    virtual float GetArmCir(long n) const;
    virtual float GetSubscapularSkinfold(long n) const;
    virtual float GetTricepsSkinfold(long n) const;
    virtual float GetMatorMilestone(long n) const;
    virtual float GetSystolicBP(long n) const;
    virtual float GetDiastolicBP(long n) const;
    virtual void SetHeadCir(long n, float v);
    virtual void SetHeigt(long n, float v);
    virtual void SetWeight(long n, float v);
    virtual void SetArmCir(long n, float v);
    virtual void SetSubscapularSkinfold(long n, float v);
    virtual void SetTricepsSkinfold(long n, float v);
    virtual void SetMatorMilestone(long n, float v);
    virtual void SetSystolicBP(long n, float v);
    virtual void SetDiastolicBP(long n, float v);
    virtual void InitialPlotObj();
    // reference: the device the image must match in depth (a screen widget, an image);
    // null means 32 bits per pixel. Failures write nothing and are silent.
    virtual void SaveToBMP(QPaintDevice* reference, const QString& path);
    virtual void SaveToJpeg(QPaintDevice* reference, const QString& path);
    virtual float GetPercentileAtPosition(int x, int y);
    virtual int IsADataPosition(int x, int y);
    virtual void SetType(int type);
    virtual void GetGraphRect(CQWRect& page, CQWRect& title) const;
    virtual void GetRealGRect(CQWRect& plot, const CQWRect& page) const;
    virtual void GetBigLabelFont(const CQWRect& r, CQWFont& font, int bold, double scale, int vertical,
                                 int minimumHeight) const;
    virtual void DrawTopLabel(CQWDraw& dc, const CQWRect& page, CQWRect title, const QString& text) const;
    virtual void DrawPercentLabel(CQWDraw& dc, const QPoint& point, const QString& text) const;
    // A null text draws the CDC source note.
    virtual void DrawFootNote(CQWDraw& dc, const CQWRect& r, const QString& text = QString()) const;
    // The source note of the WHO charts for Canada, word-wrapped under the page.
    virtual void DrawWHOFootNote(CQWDraw& dc, const CQWRect& r) const;

    // ---- output: every one of them only picks a device and calls DrawGrowthChart
    // Paints the chart in r onto any paint device.
    void Render(QPaintDevice& device, const CQWRect& r);
    // The saved image: image-width x image-width x 1.40196 pixels, white, the chart drawn in
    // it less 4 % at the sides and 2 % at top and bottom.
    QImage RenderImage();
    // Asks for a printer (pages 1 to 1) and prints the chart on one page; nothing on cancel.
    void OnPrintFile(const CQWRect& r);
    // Prints on an already chosen printer (a PDF file in tests) as OnPrintFile does after its
    // dialog: document "test", one page, isotropic mapping. False when the printer fails.
    bool PrintOnPrinter(QPrinter& printer, const CQWRect& r);
    // The drawing rectangle OnPrintFile prints in.
    static CQWRect PrintRect(const CQWRect& r);

    // ---- person
    void SetFirstName(const QString& s) { m_firstName = s; }
    void SetLastName(const QString& s) { m_lastName = s; }
    QString GetFirstName() const { return m_firstName; }
    QString GetLastName() const { return m_lastName; }
    void SetGender(long sex);
    long GetGender() const { return m_sex; }
    void SetRecordID(long id) { m_recordId = id; }
    long GetRecordID() const { return m_recordId; }
    void SetRecordIdStr(const QString& s) { m_recordIdStr = s; }
    QString GetRecordIdStr() const { return m_recordIdStr; }
    void SetFatherStature(float cm) { m_fatherStature = cm; }
    float GetFatherStature() const { return m_fatherStature; }
    void SetMotherStature(float cm) { m_motherStature = cm; }
    float GetMotherStature() const { return m_motherStature; }
    void SetGest(long weeks) { m_gest = weeks; }
    long GetGest() const { return m_gest; }

    // ---- calculators and options
    void SetCalculateObj(CalculateObj* calc) { m_calc = calc; }
    CalculateObj* GetCalculateObj() const { return m_calc; }
    void SetWHOCalculateObj(CWHOCalculateObj* calc) { m_whoCalc = calc; }
    CWHOCalculateObj* GetWHOCalculateObj() const { return m_whoCalc; }
    void SetShowPercentileFlag(int f) { m_showPercentile = f; }
    int GetShowPercentileFlag() const { return m_showPercentile; }
    void SetConnDataFlag(int f) { m_joinPoints = f; }
    int GetConnDataFlag() const { return m_joinPoints; }
    void SetDataPath(const QString& path) { m_dataPath = path; }
    QString GetDataPath() const { return m_dataPath; }
    void SetUnit(int lengthUnit, int weightUnit)
    {
        m_lengthUnit = lengthUnit;
        m_weightUnit = weightUnit;
    }
    void GetUnit(int& lengthUnit, int& weightUnit) const
    {
        lengthUnit = m_lengthUnit;
        weightUnit = m_weightUnit;
    }
    void SetImageWidth(int w);
    int GetImageWidth() const { return m_imageWidth; }
    void SetChartStyle(int style) { m_chartStyle = style; }
    int GetChartStyle() const { return m_chartStyle; }
    void SetPointSize(int s);
    // The marker half-size that the last drawing rectangle gives.
    int GetPointSize() const;
    int GetType() const { return m_type; }

    // ---- colours
    void SetUseDefaultColor(int f);
    int GetUseDefaultColor() const { return m_useDefaultColor; }
    void SetLineColor(COLORREF c);
    void SetLightLineColor(COLORREF c);
    COLORREF GetLineColor() const { return m_lineColor; }
    COLORREF GetLightLineColor() const { return m_lightLineColor; }
    void SetTopColor(COLORREF c) { m_topColor = c; }
    COLORREF GetTopColor() const { return m_topColor; }
    void SetBottomColor(COLORREF c) { m_bottomColor = c; }
    COLORREF GetBottomColor() const { return m_bottomColor; }
    void SetStandardLineColor(COLORREF c) { m_standardLineColor = c; }
    COLORREF GetStandardLineColor() const { return m_standardLineColor; }
    CQWChartStyle Style() const;

    // ---- measurements
    long AddNewData();
    long AddData(float age, float weight, float height, float headCir, double testDate);
    long AddDataWithComments(float age, float weight, float height, float headCir, double testDate,
                             const QString& comments);
    long GetDataCount() const;
    float GetAge(long n) const;
    void SetAge(long n, float months);
    double GetTestDate(long n) const;
    void SetTestDate(long n, double date);
    QString GetComments(long n) const;
    void SetComments(long n, const QString& s);
    QString GetAgeStr(int n) const;
    void SetAgeStr(int n, const QString& s);
    void SortByAge(int ascending);
    const CCOMMENTDataList& Measurements() const { return m_data; }

    const CQWRect& GetDrawingRect() const { return m_drawRect; }
    // The layout of the last drawing made on the road (empty before the first).
    const CQWChartLayout& GetLayout() const { return m_layout; }

    // One of the person's points as a data layer draws it: the measurement, its pixel and
    // the value plotted.
    struct PlacedPoint
    {
        int entry = 0;
        QPoint centre;
        double x = 0;
        double value = 0;
    };
    // The layout the description gives for the current drawing rectangle.
    CQWChartLayout MakeLayout(const CQWChartDesc& desc) const;
    // The points of layer `layer` in the layout, filtered and clamped as drawn.
    std::vector<PlacedPoint> PlacedPoints(const CQWChartDesc& desc, const CQWChartLayout& layout, int layer) const;
    // The measurements the table lists, one per entry row (-1: an empty birth row).
    std::vector<int> TableRows(const CQWTableDesc& table) const;
    // The pixel of (x, value) on one of the description's value maps in rectangle r.
    static QPoint MapPoint(const CQWChartDesc& desc, int axis, double x, double value, const CQWRect& r);

    // ---- layout helpers, also used by the program's chart tiles
    CQWRect GetCustomizedGraphRect(const CQWRect& r) const;
    CQWPen GetPen(int kind) const;
    void GetPen(CQWPen& pen, int kind) const { pen = GetPen(kind); }
    int GetDataSize(const CQWRect& r) const;
    static void GetNextLabel(int& position, double step, int wholeStep, double& carry)
    {
        QWNextLabel(position, step, wholeStep, carry);
    }
    void DrawBigTopLabel(CQWDraw& dc, const CQWRect& page, CQWRect title, const QString& text) const;
    int DrawSmallTopLabel(CQWDraw& dc, const CQWRect& r, const QString& text) const;
    void DrawVerticalLabel(CQWDraw& dc, const CQWRect& r, const QString& text, int onLeft) const;
    static void DrawP2P(QPoint& previous, const QPoint& next, CQWDraw& dc, int draw);
    QString GetNameLabel() const;
    QString GetWeightLabel(double kg) const;
    QString GetLengthLabel(double cm) const;
    QString GetWeightColLabel() const;
    QString GetLengthColLabel(const QString& caption) const;
    // Takes the text before the first comma off the front and reads it as a number; the
    // whole text when no comma is left. 0 (value untouched) when the text is empty.
    static int GetValueFromStr(QString& text, double& value);
    // mm/dd/yyyy of an OLE automation date (days since 1899-12-30).
    static QString FormatTestDate(double date);

protected:
    // ---- the drawing road (QWChartDesc.h): a chart's DrawGrowthChart and IsADataPosition
    // call these with its description; the steps are const and draw only from the layout.
    // Stores the drawing rectangle and its layout, then draws every step in the usual order.
    void DrawDescribedChart(CQWDraw& dc, const CQWRect& r, const CQWChartDesc& desc);
    // Stores the drawing rectangle and its layout only (for a chart that orders its own steps).
    void PrepareDrawing(const CQWRect& r, const CQWChartDesc& desc);
    // 1 when (x, y) lies on a point of the last drawing; a CDC measure needs the CDC calculator
    // attached, a WHO measure the WHO calculator only when its description says so.
    int HitDescribedPoint(const CQWChartDesc& desc, int x, int y) const;
    // The description's header line (when set) and title with the name and record lines.
    void DrawRoadTitle(CQWDraw& dc, const CQWChartDesc& desc, const CQWChartLayout& layout) const;
    // The description's note under the page.
    void DrawRoadFootNote(CQWDraw& dc, const CQWChartDesc& desc, const CQWChartLayout& layout) const;
    void DrawRoadRows(CQWDraw& dc, const CQWChartStyle& style, const CQWChartLayout& layout) const;
    void DrawRoadColumns(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                         const CQWChartLayout& layout) const;
    void DrawRoadBand(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc, const CQWChartLayout& layout,
                      int band) const;
    void DrawRoadTable(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                       const CQWChartLayout& layout) const;
    void DrawRoadCurves(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc, const CQWChartLayout& layout,
                        int layer) const;
    void DrawRoadPoints(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc, const CQWChartLayout& layout,
                        int layer) const;
    // The percentile of a measurement's value from the calculator the kind asks; -1 when that
    // calculator is not attached (it is never called then) or for QWPercentile::None.
    double PercentileOf(QWPercentile kind, double value, const _TAGQWCommentdata& d) const;
    // Text centred across [left, right) on the line at y.
    static void DrawCentredOnLine(CQWDraw& dc, int left, int right, int y, const QString& text);
    // "Mother's Stature: %.2f" / "Father's Stature: %.2f", without the number when not given.
    QString ParentStatureText(bool mother) const;
    // The two-line note on computing the BMI, word-wrapped into r.
    static void DrawBmiNote(CQWDraw& dc, const CQWRect& r);

    // ---- hooks for what a description cannot say
    // After the rectangles, pitches and panels of the description, before scales and ticks.
    virtual void CompleteLayout(const CQWChartDesc& desc, CQWChartLayout& layout) const;
    // Drawn after the bands and grid, before the table.
    virtual void DrawChartExtras(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                                 const CQWChartLayout& layout) const;
    // The texts of the table beside its rows (parents' statures, notes).
    virtual void DrawTableNotes(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                                const CQWChartLayout& layout) const;
    // Row i of curve list `list` (slot 0 = x), null past its end.
    virtual const double* CurveRow(int list, int i) const;

    // The printer mapping: isotropic, window 1000 x 1000 onto the page in device pixels.
    void SetPrintAlign(CQWDraw& dc, const QPaintDevice& printer) const;
    // The title block of DrawTopLabel: the title (bold, titleScale) word-wrapped into the title
    // rectangle, then "NAME " and "RECORD # " with their rules (regular, nameScale) in its
    // last ten twenty-sevenths.
    void DrawTitleBlock(CQWDraw& dc, const CQWRect& page, CQWRect title, const QString& text, double titleScale,
                        double nameScale) const;
    _TAGQWCommentdata* Data(long n) const;
    // The BMP writer of SaveToBMP: the image's pixels at the given colour depth (raised to
    // the next of 1, 4, 8, 16, 24, 32), bottom row first. False when nothing was written.
    static bool CreateBMPFile(const QString& path, const QImage& image, int bitsPerPixel);
    void SetDefaultColors(int darkLine);

    QString m_firstName;
    QString m_lastName;
    long m_sex = 1;
    long m_recordId = -1;
    CQWRect m_drawRect;
    int m_useDefaultColor = 1;
    COLORREF m_lineColor = QWRgb(50, 50, 255);
    COLORREF m_lightLineColor = QWRgb(207, 216, 243);
    COLORREF m_topColor = QW_BLACK;
    COLORREF m_bottomColor = QW_BLACK;
    COLORREF m_standardLineColor = QWRgb(0, 0, 255);
    QString m_dataPath;
    CCOMMENTDataList m_data;
    float m_fatherStature = -1;
    float m_motherStature = -1;
    long m_gest = -1;
    int m_showPercentile = 0;
    CalculateObj* m_calc = nullptr;
    CWHOCalculateObj* m_whoCalc = nullptr;
    QString m_recordIdStr;
    int m_joinPoints = 0;
    int m_type = 0;
    int m_weightUnit = 1;
    int m_lengthUnit = 1;
    int m_imageWidth = 780;
    int m_chartStyle = 1;
    int m_pointSize = -1;
    CQWChartLayout m_layout;
};

// Row i of a curve list, null past its end: what a chart's CurveRow hands the road.
template <typename List>
const double* QWCurveRowOf(const List& list, int i)
{
    const auto* row = list.GetAt(i);
    return row ? row->data : nullptr;
}
