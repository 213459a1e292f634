/*
 * Describes a growth chart that shows length and weight by age on one shared grid, with ruler
 * bands in metric and inch or pound units and a table in the lower part. Nearly everything is
 * data: MakeDescription fills one description, which the constructor hands to the base class.
 * Scales are linked through slots, where one yields a position or pitch that another starts from.
 * The one drawing step coded here writes the parents' statures and the gestational age above the
 * table's header row.
 */
#include "GrowthChartB36MLAWAObj.h"

#include "CdcDescParts.h"

namespace {

using Tick = CQWTick;
using Scale = CQWScaleDesc;
using Col = CQWTableColumn;
using Edge = CQWEdgeRule;
constexpr QWRun kUp = QWRun::Up;
constexpr QWRun kDown = QWRun::Down;

// These number the anchors shared between scales. SlotCount has to stay last, because it sets how
// many anchors the description asks for.
enum Slot { Cm80, QuarterInch, Inch42, Kg10, HalfPound, Kg5, SlotCount };

CQWChartDesc MakeDescription()
{
    CQWChartDesc d;
    d.boysTitle = QStringLiteral("Birth to 36 months: Boys\nLength-for-age and Weight-for-age percentiles");
    d.girlsTitle = QStringLiteral("Birth to 36 months: Girls\nLength-for-age and Weight-for-age percentiles");
    d.pitchBand = CGrowthChartB36MLAWAObj::LeftTop;
    d.pitchDivisor = 70; // 1 cm of the left top band per row
    d.bandsFirst = true;
    d.slotCount = SlotCount;
    // Both axes cover the same 105 rows. A row is 1 cm of length, from 107 down, and also 21 / 105
    // = 0.2 kg of weight, from 22.4 down.
    d.axes = {{.x0 = 0, .xSpan = 36, .xClamp = 36, .yTop = 107, .ySpan = 105},
              {.x0 = 0, .xSpan = 36, .xClamp = 36, .yTop = 22.4, .ySpan = 21}};
    d.rows.count = 104;
    // Row 2 is 107 - 2 = 105 cm and also 22.4 - 0.4 = 22 kg, so remainder 2 puts the major lines
    // on multiples of 5 cm and on whole kilograms at once.
    d.rows.marks = {{.modulus = 5, .remainder = 2, .kind = Tick::Major}};

    CQWColumnsDesc& c = d.columns;
    c.divisions = 72; // half a month each
    c.count = 72;
    c.marks = {{.modulus = 6, .remainder = 0, .kind = Tick::Major}, {.modulus = 2, .remainder = 0, .kind = Tick::Minor}};
    c.otherMarks = Tick::BothTicks;
    c.labelEvery = 6;
    c.labelDivisor = 2;
    // The table starts 20 columns in and covers the lowest 25 rows. Labels up to column 18 can
    // therefore stand below the grid, while those from column 24 on go inside it.
    c.places = {{QWLabelPlace::Above}, {QWLabelPlace::Below, 0, 18}, {QWLabelPlace::InsideBottom, 24, 72, 25}};
    c.origin = QStringLiteral("Birth");
    c.originPlaces = {QWLabelPlace::Above, QWLabelPlace::Below};
    c.captions = {{QStringLiteral("AGE (MONTHS)"), 44, true, 2}, {QStringLiteral("AGE (MONTHS)"), 58, false, 28}};

    const QString length = QStringLiteral("LENGTH"), lengthData = QStringLiteral("LENGTH(Squares)");
    const QString weight = QStringLiteral("WEIGHT"), weightData = QStringLiteral("WEIGHT(Circles)");
    const QString cm = QStringLiteral("cm"), in = QStringLiteral("in"), kg = QStringLiteral("kg"),
                  lb = QStringLiteral("lb");
    // Length row 27 is 107 - 27 = 80 cm, near 31.5 inches, where the inch scale starts; 42 quarter
    // inches higher is 42 inches, the start for the right band. The divisor is 70 cm / 0.635 cm =
    // 110.232. The weight scales count so that step -1 falls on page row 22 or 72. On the right,
    // step 39 is thus row 62, or 22.4 - 12.4 = 10 kg; on the left, step 14 is row 87, or 5 kg. The
    // pound scales start at these points with 22 and 11.
    d.bands = {
        QWTwoUnitBand({.left = true, .height = 14.1 / 21.1},
                      {Scale::On(Scale::RightHalf).Down(1, 69).Mark(5, 2, Tick::Major).Label(7, 67, 5, 100, -5)
                           .Caption(cm, 1).Yield(Cm80, 27),
                       Scale::On(Scale::LeftHalf).Start(Scale::Slot, Cm80).PitchOfBand(110.232)
                           .Yield(QuarterInch, -1).Yield(Inch42, 42, kUp).Up(0, 42).Down(0, 67)
                           .Mark(4, 2, Tick::Major).Mark(2, 1, Tick::BandTick)
                           .Label(2, 38, 4, 32, 1, kUp).Label(2, 66, 4, 31, -1, kDown)
                           .Caption(in, 42, kUp, QWTextPlace::BelowLine)},
                      length, lengthData, true),
        QWTwoUnitBand({.left = false, .height = 4.04 / 21.1},
                      {Scale::On(Scale::LeftHalf).Down(1, 19).Mark(5, 2, Tick::Major).Label(7, 17, 5, 100, -5)
                           .Caption(cm, 1),
                       Scale::On(Scale::RightHalf).Start(Scale::Slot, Inch42).PitchOf(QuarterInch).Down(0, 31)
                           .Mark(4, 0, Tick::Major).Mark(2, 1, Tick::BandTick).Label(4, 28, 4, 41, -1)
                           .Caption(in, 0, kDown, QWTextPlace::BelowLine)},
                      length, lengthData, false),
        QWTwoUnitBand({.left = false, .topFraction = 4.435 / 21.1, .height = 11.7 / 21.1},
                      {Scale::On(Scale::LeftHalf).Start(Scale::PageTop, -1, 22).Down(0, 56).Mark(5, 4, Tick::Major)
                           .Label(4, 49, 5, 17, -1).Caption(kg, 55).Yield(Kg10, 39),
                       Scale::On(Scale::RightHalf).Start(Scale::Slot, Kg10).PitchOfBand(51.101).Yield(HalfPound, -1)
                           .Up(0, 35).Down(0, 15).Mark(4, 0, Tick::Major).Mark(2, 1, Tick::BandTick)
                           .Label(0, 32, 4, 22, 2, kUp).Label(0, 12, 4, 22, -2, kDown).Caption(lb, 14)},
                      weight, weightData, false),
        QWTwoUnitBand({.left = true, .height = 6.63 / 21.1, .fromBottom = true},
                      {Scale::On(Scale::RightHalf).Start(Scale::PageTop, -1, 72).Down(0, 31).Mark(5, 4, Tick::Major)
                           .Label(4, 29, 5, 7, -1).Caption(kg, 31).Yield(Kg5, 14),
                       Scale::On(Scale::LeftHalf).Start(Scale::Slot, Kg5).PitchOf(HalfPound).Up(0, 12).Down(0, 15)
                           .Mark(4, 2, Tick::Major).Mark(2, 1, Tick::BandTick)
                           .Label(2, 10, 4, 12, 2, kUp).Label(2, 10, 4, 10, -2, kDown).Caption(lb, 15)},
                      weight, weightData, true),
    };

    CQWTableDesc& t = d.table;
    t.present = true;
    t.left = {Edge::PageLeft, true, 20, Edge::Columns};
    t.top = {Edge::PageBottom, false, -25, Edge::Rows};
    t.right = {Edge::PageRight};
    t.bottom = {Edge::PageBottom};
    t.rowsTop = {Edge::TableTop, false, 0.2798, Edge::TableHeight};
    // The entry rows begin 27.98 percent of the way down the table; the space above holds the
    // header row and the text from DrawTableNotes.
    t.rows = 10;
    t.header = CQWTableDesc::RowAbove;
    t.columns = {QWColumn(Col::Date, QStringLiteral("Date"), 7.0 / 55),
                 QWColumn(Col::AgeMonths, QStringLiteral("Age"), 61.0 / 550),
                 QWColumn(Col::Weight, QString(), 1.5 / 11), QWColumn(Col::Length, QStringLiteral("Length"), 7.0 / 55),
                 QWColumn(Col::HeadCircPositive, QStringLiteral("Head Circ."), 0.1818181),
                 QWColumn(Col::Comment, QStringLiteral("Comment"), 0)};
    t.maxAge = 36.5;
    // Nine entries and the birth row together fill the ten rows.
    t.maxEntries = 9;
    t.birthRow = true;

    d.curves = {QWCdcCurves(QStringLiteral("Wtageinf_graph.txt"), 0, 1, 35.5, 37),
                QWCdcCurves(QStringLiteral("lengthage_graph.txt"), 1, 0, 35.5, 36)};
    // Both measures share the age axis and differ in axis index and symbol: length is drawn as
    // squares, in keeping with the band captions.
    d.measures = {{.value = CQWMeasureDesc::Weight, .maxAge = 36.5, .axis = 1, .bottomColour = true,
                   .percentile = QWPercentile::WeightForAge},
                  {.value = CQWMeasureDesc::Height, .maxAge = 36.5, .axis = 0, .square = true,
                   .percentile = QWPercentile::HeightForAge}};
    return d;
}

} // namespace

const CQWChartDesc& CGrowthChartB36MLAWAObj::Description()
{
    // Created once on first use; the base class receives a reference to it, so it has to outlive
    // the charts.
    static const CQWChartDesc desc = MakeDescription();
    return desc;
}

CGrowthChartB36MLAWAObj::CGrowthChartB36MLAWAObj() : CQWTwoListChartObj(Description()) {}

void CGrowthChartB36MLAWAObj::DrawTableNotes(CQWDraw& dc, const CQWChartStyle&, const CQWChartDesc&,
                                             const CQWChartLayout& l) const
{
    // Two lines in the area above the header row, left of the Comment column: the parents'
    // statures in its left half, the gestational age in its right half.
    const CQWTableLayout& t = l.table;
    const int p = t.headerBottom - t.headerTop;
    // Stops half a header height above the header row. With headerTop 900 and headerBottom 920, p
    // is 20 and the text area ends at 890.
    const int bottom = QWTrunc(t.headerBottom - 1.5 * p);
    const int middle = t.rect.top + (bottom - t.rect.top) / 2;
    // The last edge is the table's right side, so the one before it is where the Comment column
    // starts. This relies on Comment being the last column.
    const int commentLeft = t.edges[t.edges.size() - 2];
    const int split = t.rect.left + (commentLeft - t.rect.left) / 2;
    const unsigned format = QW_DT_SINGLELINE | QW_DT_LEFT | QW_DT_VCENTER;
    const int left = t.rect.left + p / 2;
    dc.DrawText(ParentStatureText(true), CQWRect(left, t.rect.top, split, middle), format);
    dc.DrawText(ParentStatureText(false), CQWRect(left, middle, split, bottom), format);
    dc.DrawText(QStringLiteral("Gestational"), CQWRect(split, t.rect.top, commentLeft, middle), format);
    // A value below 1 counts as not given, and the blank left in its place keeps room to write it
    // in by hand.
    const QString weeks = m_gest >= 1 ? QStringLiteral("Age: %1        Weeks").arg(m_gest)
                                      : QStringLiteral("Age:            Weeks");
    dc.DrawText(weeks, CQWRect(split, middle, commentLeft, bottom), format);
}
