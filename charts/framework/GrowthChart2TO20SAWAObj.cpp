/*
 * Sets out a chart with two sets of curves over one age axis, stature in centimetres and weight in
 * kilograms, as a description for the base class. Both units share one row pitch, so a single grid
 * serves them: row n is 197 - n cm and 162 - n kg. The bands place inches and pounds beside the
 * metric rows and pass start rows and pitches on through slots, which makes their order in the
 * list matter. What is drawn here is the text above and below the table's entries.
 */
#include "GrowthChart2TO20SAWAObj.h"

#include "CdcDescParts.h"

namespace {

using Tick = CQWTick;
using Scale = CQWScaleDesc;
using Col = CQWTableColumn;
using Edge = CQWEdgeRule;
// Up and down steps both count from 0 at a scale's start row, so a rule needs a direction where
// the two sides differ. From 66 lb at 2 lb a step, 70 is step 2 upwards but 60 is step 3
// downwards.
constexpr QWRun kUp = QWRun::Up;
constexpr QWRun kDown = QWRun::Down;

// Rows and pitches the bands hand on.
enum Slot { Cm127, InchPitch, Cm160, Kg30, PoundPitch, PoundRow26, SlotCount };

CQWChartDesc MakeDescription()
{
    CQWChartDesc d;
    d.boysTitle = QStringLiteral("2 to 20 years: Boys\nStature-for-age and Weight-for-age percentiles");
    d.girlsTitle = QStringLiteral("2 to 20 years: Girls\nStature-for-age and Weight-for-age percentiles");
    d.pitchDivisor = 156; // 1 cm of stature or 1 kg of weight per row
    // SlotCount has to stay last in the enum, as its value is the number of slots before it.
    d.slotCount = SlotCount;
    d.axes = {{.x0 = 24, .xSpan = 216, .xClamp = 240, .yTop = 197, .ySpan = 156},
              {.x0 = 24, .xSpan = 216, .xClamp = 240, .yTop = 162, .ySpan = 156}};
    // The 156th row would lie on the frame's bottom edge.
    d.rows.count = 155;
    // Remainder 2 puts the full lines on multiples of 5 in both units: row 2 is 195 cm and 160 kg.
    d.rows.marks = {{.modulus = 5, .remainder = 2, .kind = Tick::Major}};

    CQWColumnsDesc& c = d.columns;
    c.divisions = 72;
    c.count = 72;
    c.marks = {{.modulus = 4, .remainder = 0, .kind = Tick::Major},
               {.modulus = 2, .remainder = 0, .kind = Tick::BothTicks}};
    c.labelEvery = 4;
    c.labelDivisor = 4;
    c.labelOffset = 2;
    c.places = {{QWLabelPlace::Below},
                {QWLabelPlace::InsideTop, 0, 36, 31},
                {QWLabelPlace::Above, 40}};
    c.origin = QStringLiteral("2");
    c.originPlaces = {QWLabelPlace::Below};
    c.captions = {{QStringLiteral("AGE (YEARS)"), 59, true, 2}, {QStringLiteral("AGE (YEARS)"), 43, false, 3}};

    const QString stature = QStringLiteral("STATURE"), statureData = QStringLiteral("STATURE(Squares)");
    const QString weight = QStringLiteral("WEIGHT"), weightData = QStringLiteral("WEIGHT(Circles)");
    const QString cm = QStringLiteral("cm"), in = QStringLiteral("in"), kg = QStringLiteral("kg"),
                  lb = QStringLiteral("lb");
    // Keep the order: each slot is yielded before a later scale starts from it. Row 70 is 197 - 70
    // = 127 cm, exactly 50 in, and 122 cm / 96.063 = 1.27 cm is half an inch. The upper right
    // inches start at 160 cm, about 63 in, so step 2 is 64. On the first kg scale step 4 is 105,
    // so step 79 is 30 kg, about 66 lb; 104 kg / 114.64 = 0.907 kg is 2 lb. Down step 26 is 14 lb,
    // where the lower left pounds begin, so step 8 there is 30.
    d.bands = {
        QWTwoUnitBand({.left = true, .height = 122.0 / 156},
                      {Scale::On(Scale::RightHalf).Down(1, 122).Mark(5, 2, Tick::Major)
                           .Label(37, 117, 5, 160, -5).Caption(cm, 32).Yield(Cm127, 70),
                       Scale::On(Scale::LeftHalf).Start(Scale::Slot, Cm127).PitchOfBand(96.063).Yield(InchPitch, -1)
                           .Down(0, 41).Up(0, 30)
                           .Mark(1, 0, Tick::BandTick, kUp, 30, 30).Mark(4, 0, Tick::Major).Mark(2, 1, Tick::BandTick)
                           .Label(0, 24, 4, 50, 2, kUp).Label(0, 40, 4, 50, -2, kDown)
                           .Caption(in, 28, kUp, QWTextPlace::PitchAbove)},
                      stature, statureData, true),
        QWTwoUnitBand({.left = false, .height = 50.0 / 156},
                      {Scale::On(Scale::LeftHalf).Down(1, 49).Mark(5, 2, Tick::Major)
                           .Label(7, 47, 5, 190, -5).Caption(cm, 2, kDown, QWTextPlace::AboveLine).Yield(Cm160, 37),
                       Scale::On(Scale::RightHalf).Start(Scale::Slot, Cm160).PitchOf(InchPitch).Down(0, 10).Up(0, 28)
                           .Mark(4, 2, Tick::Major).Mark(2, 1, Tick::BandTick)
                           .Label(2, 26, 4, 64, 2, kUp).Label(2, 6, 4, 62, -2, kDown).Caption(in, 28, kUp)},
                      stature, statureData, false),
        QWTwoUnitBand({.left = false, .topFraction = 52.0 / 156},
                      {Scale::On(Scale::LeftHalf).Start(Scale::PageTop, -1, 52).Down(0, 102).Mark(5, 4, Tick::Major)
                           .Label(4, 99, 5, 105, -5).Caption(kg, 101).Yield(Kg30, 79),
                       Scale::On(Scale::RightHalf).Start(Scale::Slot, Kg30).PitchOfBand(114.64046984955642)
                           .Yield(PoundPitch, -1).Yield(PoundRow26, 26).Down(0, 26).Up(0, 87)
                           .Mark(5, 2, Tick::Major, kUp).Mark(5, 3, Tick::Major, kDown).Others(Tick::BandTick)
                           .Label(2, 87, 5, 70, 10, kUp, INT_MIN, 239).Label(3, 26, 5, 60, -10, kDown, 29)
                           .Caption(lb, 25)},
                      weight, weightData, false),
        QWTwoUnitBand({.left = true, .height = 32.0 / 156, .fromBottom = true},
                      {Scale::On(Scale::RightHalf).Start(Scale::PageTop, -1, 124).Down(0, 30).Mark(5, 2, Tick::Major)
                           .Label(2, 27, 5, 35, -5).Caption(kg, 29),
                       Scale::On(Scale::LeftHalf).Start(Scale::Slot, PoundRow26).PitchOf(PoundPitch).Up(0, 33)
                           .Mark(5, 3, Tick::Major).Others(Tick::BandTick).Label(8, 33, 5, 30, 10, kUp)
                           .Caption(lb, 1, kUp)},
                      weight, weightData, true),
    };

    CQWTableDesc& t = d.table;
    t.present = true;
    t.left = {Edge::PageLeft};
    t.top = {Edge::PageTop};
    t.right = {Edge::PageLeft, true, 38, Edge::Columns};
    t.bottom = {Edge::PageTop, false, 31, Edge::Rows};
    t.rowsTop = {Edge::TableTop, false, 3, Edge::Rows}; // the parents' statures above
    // The entries end at row 3 + 21 = 24, and the 7 rows from there to the table's bottom at 31
    // take the BMI note.
    t.rowsBottom = {Edge::RowsTop, false, 21, Edge::Rows};
    t.rows = 8;
    t.columns = {QWColumn(Col::Date, QStringLiteral("Date"), 0.2), QWColumn(Col::AgeYears, QStringLiteral("Age"), 0.2),
                 QWColumn(Col::Weight, QString(), 0.2), QWColumn(Col::Length, QStringLiteral("Stature"), 0.2),
                 QWColumn(Col::Bmi, QStringLiteral("BMI*"), 0.2)};
    t.minAge = 23.5;
    t.maxAge = 240;
    t.maxEntries = 7;

    CQWCurveSetDesc statureCurves = QWCdcCurves(QStringLiteral("Statage_Graph.txt"), 1, 0, 238.5, 241);
    statureCurves.joinBeyond = true;
    d.curves = {QWCdcCurves(QStringLiteral("Wtage_Graph.txt"), 0, 1, 238.5, 241), statureCurves};
    // The axis numbers index d.axes, 1 for weight and 0 for stature; swapped, 50 kg would be
    // placed on the centimetre scale. The square marker for height has to agree with the "Squares"
    // in the band caption.
    d.measures = {{.value = CQWMeasureDesc::Weight, .minAge = 23.5, .maxAge = 240, .axis = 1, .bottomColour = true,
                   .percentile = QWPercentile::WeightForAge},
                  {.value = CQWMeasureDesc::Height, .minAge = 23.5, .maxAge = 240, .axis = 0, .square = true,
                   .percentile = QWPercentile::HeightForAge}};
    return d;
}

} // namespace

const CQWChartDesc& CGrowthChart2TO20SAWAObj::Description()
{
    // The constructor calls this before its base is built, so it must not depend on an object; the
    // static is filled on the first call and shared afterwards.
    static const CQWChartDesc desc = MakeDescription();
    return desc;
}

CGrowthChart2TO20SAWAObj::CGrowthChart2TO20SAWAObj() : CQWTwoListChartObj(Description()) {}

void CGrowthChart2TO20SAWAObj::DrawTableNotes(CQWDraw& dc, const CQWChartStyle&, const CQWChartDesc&,
                                              const CQWChartLayout& l) const
{
    const CQWRect& t = l.table.rect;
    const int rowsTop = l.table.rowLines.At(0);
    const int middle = t.left + t.Width() / 2;
    const unsigned format = QW_DT_SINGLELINE | QW_DT_LEFT | QW_DT_VCENTER;
    dc.DrawText(ParentStatureText(true), CQWRect(t.left + 4, t.top, middle, rowsTop), format);
    dc.DrawText(ParentStatureText(false), CQWRect(middle, t.top, t.right, rowsTop), format);
    DrawBmiNote(dc, CQWRect(t.left + 4, l.table.rowLines.At(l.table.rowLines.Count()) + 4, t.right, t.bottom));
}
