/*
 * Keeps a chart's measurements, colours and options, and supplies the page geometry, fonts and
 * text blocks for drawing. Measurements live in m_data and are reached through Data, which turns a
 * bad index into a null pointer; getters then return a default and setters do nothing.
 * GetGraphRect derives title and page from m_drawRect, and the label methods size their fonts from
 * the rectangle they are given. Several virtual operations do nothing here or return -1.
 */
#include "GrowthChartObj.h"

#include "NumberReader.h"

#include <QDate>

#include <algorithm>

namespace {

constexpr double kPageAspect = 1.4019607843137254; // 143 / 102
constexpr double kSideBand = 0.10493827160493828;  // 17 / 162

} // namespace

CGrowthChartObj::CGrowthChartObj() = default;

CGrowthChartObj::~CGrowthChartObj()
{
    m_data.RemoveAll();
}

// ------------------------------------------------------------------ virtual operations

void CGrowthChartObj::DrawGrowthChart(CQWDraw&, const CQWRect&) {}
void CGrowthChartObj::LoadStandarCurveData() {}
void CGrowthChartObj::RemoveAllCommData()
{
    m_data.RemoveAll();
}

// The single bounds check for access by index. The list's methods are not const, hence the cast.
// The pointer leads to the stored entry, so the setters change the list through it.
_TAGQWCommentdata* CGrowthChartObj::Data(long n) const
{
    if (n < 0 || n >= GetDataCount())
        return nullptr;
    return const_cast<CCOMMENTDataList&>(m_data).GetAt(int(n));
}

float CGrowthChartObj::GetWeight(long n) const
{
    const auto* d = Data(n);
    return d ? float(d->dWeight) : -1.0f;
}

float CGrowthChartObj::GetHeight(long n) const
{
    const auto* d = Data(n);
    return d ? float(d->dHeight) : -1.0f;
}

float CGrowthChartObj::GetHeadCir(long n) const
{
    const auto* d = Data(n);
    return d ? float(d->dHC) : -1.0f;
}

// This class does not store these measures, so their getters return -1, the value AddNewData also
// uses for a missing number, and the matching setters drop their argument.
float CGrowthChartObj::GetArmCir(long) const { return -1; }
float CGrowthChartObj::GetSubscapularSkinfold(long) const { return -1; }
float CGrowthChartObj::GetTricepsSkinfold(long) const { return -1; }
float CGrowthChartObj::GetMatorMilestone(long) const { return -1; }
float CGrowthChartObj::GetSystolicBP(long) const { return -1; }
float CGrowthChartObj::GetDiastolicBP(long) const { return -1; }

void CGrowthChartObj::SetHeadCir(long n, float v)
{
    if (auto* d = Data(n))
        d->dHC = v;
}

void CGrowthChartObj::SetHeigt(long n, float v)
{
    if (auto* d = Data(n))
        d->dHeight = v;
}

void CGrowthChartObj::SetWeight(long n, float v)
{
    if (auto* d = Data(n))
        d->dWeight = v;
}

void CGrowthChartObj::SetArmCir(long, float) {}
void CGrowthChartObj::SetSubscapularSkinfold(long, float) {}
void CGrowthChartObj::SetTricepsSkinfold(long, float) {}
void CGrowthChartObj::SetMatorMilestone(long, float) {}
void CGrowthChartObj::SetSystolicBP(long, float) {}
void CGrowthChartObj::SetDiastolicBP(long, float) {}
void CGrowthChartObj::InitialPlotObj() {}
float CGrowthChartObj::GetPercentileAtPosition(int, int) { return -1; }
int CGrowthChartObj::IsADataPosition(int, int) { return 0; }

void CGrowthChartObj::SetType(int type)
{
    m_type = type;
}

// ------------------------------------------------------------------ options and colours

void CGrowthChartObj::SetImageWidth(int w)
{
    // A width outside 100 to 2000 is pulled to the nearer limit, so 50 becomes 100.
    m_imageWidth = std::clamp(w, 100, 2000);
}

// Zero and negative sizes are ignored and leave the earlier setting in place; sizes above 10
// become 10.
void CGrowthChartObj::SetPointSize(int s)
{
    if (s <= 0)
        return;
    m_pointSize = std::min(s, 10);
}

// Without an explicit size the answer depends on the page width, so m_drawRect has to be set
// before the result means anything.
int CGrowthChartObj::GetPointSize() const
{
    CQWRect page, title;
    GetGraphRect(page, title);
    return GetDataSize(page);
}

// Sex 1 gives the blue set and every other value the red one. The darkLine flag changes only the
// main line colour, not the light lines or the standard curves.
void CGrowthChartObj::SetDefaultColors(int darkLine)
{
    if (m_sex == 1) {
        m_lineColor = darkLine ? QWRgb(50, 50, 255) : QWRgb(100, 100, 255);
        m_lightLineColor = QWRgb(207, 216, 243);
        m_standardLineColor = QWRgb(0, 0, 255);
    } else {
        m_lineColor = darkLine ? QWRgb(255, 50, 50) : QWRgb(255, 100, 100);
        m_lightLineColor = QWRgb(243, 216, 207);
        m_standardLineColor = QWRgb(255, 0, 0);
    }
    m_topColor = QW_BLACK;
    m_bottomColor = QW_BLACK;
}

// Recolours with the lighter main line, whereas SetUseDefaultColor picks the darker one. With
// default colours on, the later of the two calls decides the tone.
void CGrowthChartObj::SetGender(long sex)
{
    m_sex = sex;
    if (m_useDefaultColor)
        SetDefaultColors(0);
}

// Turning the defaults off keeps the current colours. It only lets SetLineColor and
// SetLightLineColor take effect, so it has to be called before them.
void CGrowthChartObj::SetUseDefaultColor(int f)
{
    m_useDefaultColor = f;
    if (f)
        SetDefaultColors(1);
}

void CGrowthChartObj::SetLineColor(COLORREF c)
{
    if (!m_useDefaultColor)
        m_lineColor = c;
}

void CGrowthChartObj::SetLightLineColor(COLORREF c)
{
    if (!m_useDefaultColor)
        m_lightLineColor = c;
}

CQWChartStyle CGrowthChartObj::Style() const
{
    CQWChartStyle s;
    s.lineColor = m_lineColor;
    s.lightLineColor = m_lightLineColor;
    s.topColor = m_topColor;
    s.bottomColor = m_bottomColor;
    s.standardLineColor = m_standardLineColor;
    // Passed on as stored; a negative value means that no size was chosen, which GetDataSize
    // resolves from the page width.
    s.pointSize = m_pointSize;
    return s;
}

// ------------------------------------------------------------------ measurements

long CGrowthChartObj::AddNewData()
{
    _TAGQWCommentdata d;
    d.dAge = -1;
    d.dHC = -1;
    d.dHeight = -1;
    d.dWeight = -1;
    d.dPercentile = -1;
    d.dTestDate = 0;
    d.nDateStatus = 0;
    return m_data.Add(&d);
}

long CGrowthChartObj::AddData(float age, float weight, float height, float headCir, double testDate)
{
    return AddDataWithComments(age, weight, height, headCir, testDate, QString());
}

long CGrowthChartObj::AddDataWithComments(float age, float weight, float height, float headCir, double testDate,
                                          const QString& comments)
{
    _TAGQWCommentdata d;
    d.dAge = age;
    d.dHC = headCir;
    d.dHeight = height;
    d.dWeight = weight;
    d.dPercentile = -1;
    d.dTestDate = testDate;
    d.nDateStatus = 0;
    d.strComments = comments;
    m_data.Add(&d);
    return 0; // callers of this pair never used the index
}

long CGrowthChartObj::GetDataCount() const
{
    return const_cast<CCOMMENTDataList&>(m_data).GetSize();
}

float CGrowthChartObj::GetAge(long n) const
{
    const auto* d = Data(n);
    return d ? float(d->dAge) : -1.0f;
}

void CGrowthChartObj::SetAge(long n, float months)
{
    if (auto* d = Data(n))
        d->dAge = months;
}

double CGrowthChartObj::GetTestDate(long n) const
{
    const auto* d = Data(n);
    return d ? d->dTestDate : 0.0;
}

void CGrowthChartObj::SetTestDate(long n, double date)
{
    if (auto* d = Data(n)) {
        d->dTestDate = date;
        // A new date clears the status that belonged to the old one.
        d->nDateStatus = 0;
    }
}

QString CGrowthChartObj::GetComments(long n) const
{
    const auto* d = Data(n);
    return d ? QString(d->strComments) : QString();
}

void CGrowthChartObj::SetComments(long n, const QString& s)
{
    if (auto* d = Data(n))
        d->strComments = s;
}

QString CGrowthChartObj::GetAgeStr(int n) const
{
    const auto* d = Data(n);
    return d ? QString(d->strAgeText) : QString();
}

void CGrowthChartObj::SetAgeStr(int n, const QString& s)
{
    if (auto* d = Data(n))
        d->strAgeText = s;
}

// Sorting can change which measurement an index refers to, so indexes taken earlier should be
// looked up again.
void CGrowthChartObj::SortByAge(int ascending)
{
    m_data.SortByAge(ascending);
}

// ------------------------------------------------------------------ layout

void CGrowthChartObj::GetGraphRect(CQWRect& page, CQWRect& title) const
{
    CQWRect r = m_drawRect;
    // The margin is 5 percent of the height but at most 40, so a height of 600 gives 30 and a
    // height of 1000 gives 40.
    const int d = QWTrunc(std::min(0.05 * r.Height(), 40.0));
    r.Deflate(d, d);
    const int h = r.Height();
    const int w = r.Width();
    // The page keeps a fixed ratio of height to width. A height of 720 asks for 720 / 1.40196 =
    // 513; a wider area is cut to that and centred, and a narrower one is made lower instead.
    const int wanted = QWTrunc(h / kPageAspect);
    if (w < wanted) {
        const int newHeight = QWTrunc(w * kPageAspect);
        r.top += h / 2 - newHeight / 2;
        r.bottom = r.top + newHeight;
    } else if (w > wanted) {
        r.left += w / 2 - wanted / 2;
        r.right = r.left + wanted;
    }
    // One thirteenth of the height goes to the title and half of that stays free below the page,
    // where the footnotes are drawn. A height of 720 gives g = 55, a free strip of 27 and a page
    // height of 638.
    const int g = QWTrunc((r.bottom - r.top) * 0.07692307692307693);
    title = CQWRect(r.left, r.top, r.right, r.top + g);
    page = CQWRect(r.left, r.top + g, r.right, r.bottom - g / 2);
}

// Takes the side bands off both sides and leaves the height alone. A page from 0 to 500 gives 52
// to 447, since the band is 52.47 wide and both edges are truncated.
void CGrowthChartObj::GetRealGRect(CQWRect& plot, const CQWRect& page) const
{
    plot = page;
    plot.left = QWTrunc(page.left + page.Width() * kSideBand);
    plot.right = QWTrunc(page.right - page.Width() * kSideBand);
}

// Margins are a twentieth of each side, held between 30 and 50. At 800 by 700, mx is 40 and my is
// 35, so 60 goes from each side, 11 from the top and 35 from the bottom.
CQWRect CGrowthChartObj::GetCustomizedGraphRect(const CQWRect& r) const
{
    const int mx = std::clamp(r.Width() / 20, 30, 50);
    const int my = std::clamp(r.Height() / 20, 30, 50);
    return CQWRect(r.left + 3 * mx / 2, r.top + my / 3, r.right - 3 * mx / 2, r.bottom - my);
}

// Scale 1 means a fiftieth of the rectangle's height. A height of 638 at scale 0.75 gives 9, which
// a minimum of 10 raises to 10.
void CGrowthChartObj::GetBigLabelFont(const CQWRect& r, CQWFont& font, int bold, double scale, int vertical,
                                      int minimumHeight) const
{
    int height = QWTrunc(r.Height() * scale / 50);
    if (height < minimumHeight)
        height = minimumHeight;
    // Applied after the minimum, so 48 is the limit even when a caller asks for a larger minimum.
    if (height > 48)
        height = 48;
    font = CQWFont();
    font.face = QStringLiteral("Arial");
    font.height = height;
    font.weight = bold ? 700 : 400;
    // Escapement is in tenths of a degree, so 900 turns the text a quarter turn to read upward.
    font.escapement = vertical ? 900 : 0;
}

CQWPen CGrowthChartObj::GetPen(int kind) const
{
    return CQWPen::SolidPen(kind == 2 ? m_lightLineColor : m_lineColor, 1);
}

// A size that has been set wins, zero included. Otherwise pages up to 400 wide get 2 and wider
// ones get 4.
int CGrowthChartObj::GetDataSize(const CQWRect& r) const
{
    if (m_pointSize >= 0)
        return m_pointSize;
    return r.Width() <= 400 ? 2 : 4;
}

// ------------------------------------------------------------------ labels

void CGrowthChartObj::DrawTopLabel(CQWDraw& dc, const CQWRect& page, CQWRect title, const QString& text) const
{
    DrawTitleBlock(dc, page, title, text, 1.2, 1.0);
}

// The title is taken by value because its left and top edges are moved while drawing.
void CGrowthChartObj::DrawTitleBlock(CQWDraw& dc, const CQWRect& page, CQWRect title, const QString& text,
                                     double titleScale, double nameScale) const
{
    CQWStateGuard guard(dc);
    CQWFont font;
    GetBigLabelFont(page, font, 1, titleScale, 0, 10);
    dc.SelectFont(font);
    dc.DrawText(text, title, QW_DT_WORDBREAK);

    // The heading above may use the full width; name and record number are confined to the right
    // 37 percent.
    title.left = QWTrunc(title.left + title.Width() * 0.6296296296296297);
    GetBigLabelFont(page, font, 0, nameScale, 0, 10);
    dc.SelectFont(font);
    dc.SelectPen(GetPen(1));

    // Writes a caption, rules a line from its end to the right edge and centres the value above
    // that line. It then moves title.top down, so the order of the calls is the order on the page.
    const auto line = [&](const QString& caption, const QString& value) {
        const QSize extent = dc.GetTextExtent(caption);
        dc.TextOut(title.left, title.top, caption);
        dc.Line(QPoint(title.left + extent.width(), title.top + extent.height()),
                QPoint(title.right, title.top + extent.height()));
        dc.DrawText(value, CQWRect(title.left + extent.width(), title.top, title.right, title.bottom),
                    QW_DT_SINGLELINE | QW_DT_CENTER);
        title.top += extent.height() + 5;
    };
    line(QStringLiteral("NAME "), GetNameLabel());
    // A negative number means there is no numeric record, and the text form is shown instead.
    line(QStringLiteral("RECORD # "), m_recordId >= 0 ? QString::number(m_recordId) : m_recordIdStr);
}

void CGrowthChartObj::DrawBigTopLabel(CQWDraw& dc, const CQWRect& page, CQWRect title, const QString& text) const
{
    CQWStateGuard guard(dc);
    CQWFont font;
    GetBigLabelFont(page, font, 1, 1.2, 0, 10);
    dc.SelectFont(font);
    // Moves the text up by one and a half line heights: with a height of 15 the top changes by -45
    // / 2 = -22.
    title.top += dc.GetTextHeight() * -3 / 2;
    dc.DrawText(text, title, QW_DT_WORDBREAK);
}

int CGrowthChartObj::DrawSmallTopLabel(CQWDraw& dc, const CQWRect& r, const QString& text) const
{
    CQWStateGuard guard(dc);
    CQWFont font;
    GetBigLabelFont(r, font, 1, 1.7, 0, 12);
    dc.SelectFont(font);
    const int h = dc.GetTextHeight();
    dc.DrawText(text, CQWRect(r.left, r.top, r.right, r.top + h), QW_DT_LEFT | QW_DT_TOP);
    // The height used plus a gap of 2, by which a caller can move on to the space below.
    return h + 2;
}

void CGrowthChartObj::DrawVerticalLabel(CQWDraw& dc, const CQWRect& r, const QString& text, int onLeft) const
{
    CQWStateGuard guard(dc);
    CQWFont font;
    GetBigLabelFont(r, font, 0, 1.7, 1, 10);
    dc.SelectFont(font);
    const QSize extent = dc.GetTextExtent(text);
    const int cx = extent.width();
    const int cy = extent.height();
    // The caption keeps 1.5 line heights away from the rectangle. On the left another line height
    // is taken off for the text's own thickness: a height of 14 gives 35 to the left or 21 to the
    // right.
    const int x = onLeft ? r.left - 3 * cy / 2 - cy : r.right + 3 * cy / 2;
    // Turned text runs upward from its starting point, so it starts half its length below the
    // middle.
    const int y = r.top + (r.bottom - r.top) / 2 + cx / 2;
    dc.TextOut(x, y, text);
}

// The previous point moves on even when nothing is drawn, so a caller can leave a gap and continue
// from the new point.
void CGrowthChartObj::DrawP2P(QPoint& previous, const QPoint& next, CQWDraw& dc, int draw)
{
    if (draw)
        dc.Line(previous, next);
    previous = next;
}

// The text ends at the point and is centred on its height. It is measured with the font already
// selected, so the caller has to choose that first.
void CGrowthChartObj::DrawPercentLabel(CQWDraw& dc, const QPoint& point, const QString& text) const
{
    const QSize extent = dc.GetTextExtent(text);
    dc.DrawText(text,
                CQWRect(point.x() - extent.width(), point.y() - extent.height() / 2, point.x(),
                        point.y() + extent.height() / 2),
                QW_DT_SINGLELINE | QW_DT_NOCLIP);
}

// Draws below r, one line height plus 3 down, so room has to be left there. Only a null text
// selects the standard note; an empty but non-null one is used as given.
void CGrowthChartObj::DrawFootNote(CQWDraw& dc, const CQWRect& r, const QString& text) const
{
    CQWStateGuard guard(dc);
    CQWFont font;
    GetBigLabelFont(r, font, 0, 0.75, 0, 10);
    dc.SelectFont(font);
    const QString note =
        text.isNull() ? QStringLiteral("Data Source: CDC, published May 30, 2000 (modified 11/21/00).") : text;
    const int cy = dc.GetTextExtent(note).height();
    dc.DrawText(note, CQWRect(r.left, r.bottom + cy + 3, r.right, r.bottom + 2 * cy + 3),
                QW_DT_SINGLELINE | QW_DT_LEFT | QW_DT_BOTTOM);
}

void CGrowthChartObj::DrawWHOFootNote(CQWDraw& dc, const CQWRect& r) const
{
    CQWStateGuard guard(dc);
    CQWFont font;
    GetBigLabelFont(r, font, 0, 0.75, 0, 10);
    dc.SelectFont(font);
    const QString note =
        QStringLiteral("Source: WHO Child Growth Standards (2006) and Growth Reference (2007), as adapted for Canada.");
    const int cy = dc.GetTextExtent(note).height();
    // The box is four line heights tall because this longer note may wrap.
    dc.DrawText(note, CQWRect(r.left, r.bottom + cy + 3, r.right, r.bottom + 5 * cy + 3), QW_DT_WORDBREAK);
}

QString CGrowthChartObj::GetNameLabel() const
{
    if (m_lastName.isEmpty())
        return m_firstName;
    return m_lastName + QStringLiteral(", ") + m_firstName;
}

// Weights arrive in kilograms and are converted only for display when the unit is 1: 10 kg becomes
// 22.05.
QString CGrowthChartObj::GetWeightLabel(double kg) const
{
    return QString::number(m_weightUnit == 1 ? kg / 0.453592 : kg, 'f', 2);
}

QString CGrowthChartObj::GetLengthLabel(double cm) const
{
    // Unit 1 means inches here, so 100 cm is shown as 39.37.
    return QString::number(m_lengthUnit == 1 ? cm / 2.54 : cm, 'f', 2);
}

QString CGrowthChartObj::GetWeightColLabel() const
{
    return m_weightUnit == 1 ? QStringLiteral("Weight(lb)") : QStringLiteral("Weight(kg)");
}

QString CGrowthChartObj::GetLengthColLabel(const QString& caption) const
{
    return caption + (m_lengthUnit == 1 ? QStringLiteral("(inch)") : QStringLiteral("(cm)"));
}

// Takes the first comma-separated number off the text and returns 1, or returns 0 and leaves value
// alone when the text is empty. Calling it in a loop turns "3.5,7" into 3.5, then 7, then 0. A
// comma at the very end adds no further value.
int CGrowthChartObj::GetValueFromStr(QString& text, double& value)
{
    if (text.isEmpty())
        return 0;
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        value = qwc::ReadDouble(text);
        text.clear();
    } else {
        value = qwc::ReadDouble(text.left(comma));
        text.remove(0, comma + 1);
    }
    return 1;
}

QString CGrowthChartObj::FormatTestDate(double date)
{
    // Day 0 of the stored date is Julian day 2415019. The cast drops the time of day, so 2.75
    // gives Julian day 2415021.
    const QDate d = QDate::fromJulianDay(2415019 + static_cast<qint64>(date));
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}
