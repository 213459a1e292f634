// The chart holder: which kinds make which family, how an empty holder answers, and that each
// operation reaches the held tile or chart (and only the family it belongs to).
#include "helper_panes.h"

#include "CalculateObj.h"
#include "WHOCalculateObj.h"
#include "panes/ChartWrapper.h"
#include "panes/PaneChartKinds.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <numeric>

namespace {

// ------------------------------------------------------------------ kind dispatch

class EmptyKinds : public ::testing::TestWithParam<int>
{
};
// Checks the holder and the free functions on the same kind, since they must agree on which
// numbers stand for no chart.
TEST_P(EmptyKinds, HoldNothingAndAnswerNeutrally)
{
    const int kind = GetParam();
    CChartWrapper holder(kind);
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_EQ(holder.GetKind(), kind);
    EXPECT_EQ(FamilyOfPaneChartKind(kind), PaneChartFamily::None);
    EXPECT_TRUE(PaneChartKindClassName(kind).isEmpty());
    EXPECT_EQ(CreateCDCDrawingObj(kind), nullptr);
    EXPECT_EQ(CreateWHODrawingObj(kind), nullptr);
    EXPECT_EQ(holder.GetGender(), 0);
    // An empty holder has no record to add and answers -1. That index goes into the setters below,
    // as it would from a caller that does not check it.
    const int index = holder.AddNewData();
    EXPECT_EQ(index, -1);
    // Everything else does nothing, with the index it gave as well.
    holder.SetAge(index, 3.0f);
    holder.SetTestDate(index, 40000.0);
    holder.SetHeadCir(index, 40.0f);
    holder.SetHeight(index, 60.0f);
    holder.SetWeight(index, 6.0f);
    // Has no object to keep the value, so the gender read at the end is still 0.
    holder.SetGender(2);
    holder.LoadData();
    holder.ClearData();
    holder.ShowPercentileLabels(1);
    EXPECT_EQ(holder.GetGender(), 0);
}
// The numbers just outside the two families: 14 lies between the tiles (1 to 13) and the WHO
// charts (15 to 27). A minus sign is not allowed in a test name, hence "minus1".
INSTANTIATE_TEST_SUITE_P(Kinds, EmptyKinds, ::testing::Values(-1, 0, 14, 28),
                         [](const auto &info) { return info.param < 0 ? std::string("minus1") : std::to_string(info.param); });

// Both ends are included, so 1 and 13 give 13 kinds. The first must not be greater than the last,
// because the size is computed from their difference.
std::vector<int> KindRange(int first, int last)
{
    std::vector<int> kinds(std::size_t(last - first + 1));
    std::iota(kinds.begin(), kinds.end(), first);
    return kinds;
}

// A kind of either family holds an object exactly when its class is built, and only of its
// own family.
class TileKinds : public ::testing::TestWithParam<int>
{
};
TEST_P(TileKinds, MakeCDCStyleTiles)
{
    const int kind = GetParam();
    EXPECT_EQ(FamilyOfPaneChartKind(kind), PaneChartFamily::CDCTile);
    EXPECT_TRUE(PaneChartKindClassName(kind).endsWith(QLatin1String("DrawingObj")));
    EXPECT_EQ(CreateWHODrawingObj(kind), nullptr);
    CChartWrapper holder(kind);
    EXPECT_EQ(holder.Chart(), nullptr);
    // A kind can have a family and a class name without a built class; the holder then has no
    // tile, and the test expects just that instead of failing.
    EXPECT_EQ(holder.Tile() != nullptr, PaneChartKindIsBuilt(kind));
    if (holder.Tile()) {
        EXPECT_EQ(holder.Tile()->GetGender(), 1); // the base defaults
        EXPECT_EQ(holder.Tile()->GetDataCount(), 0);
    }
}
INSTANTIATE_TEST_SUITE_P(Kinds, TileKinds, ::testing::ValuesIn(KindRange(1, 13)),
                         [](const auto &info) { return std::to_string(info.param); });

class WHOKinds : public ::testing::TestWithParam<int>
{
};
// The mirror of the tile test: the object must appear under Chart(), and Tile() must stay null
// even for a kind that is built.
TEST_P(WHOKinds, MakeWHOTiles)
{
    const int kind = GetParam();
    EXPECT_EQ(FamilyOfPaneChartKind(kind), PaneChartFamily::WHOTile);
    EXPECT_TRUE(PaneChartKindClassName(kind).startsWith(QLatin1String("CWHO")));
    EXPECT_EQ(CreateCDCDrawingObj(kind), nullptr);
    CChartWrapper holder(kind);
    EXPECT_EQ(holder.Tile(), nullptr);
    EXPECT_EQ(holder.Chart() != nullptr, PaneChartKindIsBuilt(kind));
}
INSTANTIATE_TEST_SUITE_P(Kinds, WHOKinds, ::testing::ValuesIn(KindRange(15, 27)),
                         [](const auto &info) { return std::to_string(info.param); });

// ------------------------------------------------------------------ forwarding to a tile

TEST(ChartWrapperTile, OperationsReachTheTile)
{
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The holder
    // owns the tile from then on, so the pointer is good only while the holder lives.
    auto owned = std::make_unique<CSampleTile>();
    CSampleTile *tile = owned.get();
    // This constructor takes a ready object instead of making one from the kind. The kind still
    // counts, as it decides whether race group and child mode are passed on.
    CChartWrapper holder(kKindInfantWeightForAge, std::move(owned));
    ASSERT_EQ(holder.Tile(), tile);

    holder.SetGender(2);
    EXPECT_EQ(tile->GetGender(), 2);
    // The line colour follows the gender, so setting 2 must turn it red without a further call.
    EXPECT_EQ(tile->GetLineColor(), QWRgb(255, 0, 0));
    EXPECT_EQ(holder.GetGender(), 2);
    holder.LoadData();
    EXPECT_EQ(tile->loads, 1);

    // The result is the zero-based index of the new record, which the setters below take.
    EXPECT_EQ(holder.AddNewData(), 0);
    EXPECT_EQ(holder.AddNewData(), 1);
    // Record 1 is filled and record 0 left alone, so a setter that ignored its index would show.
    // The values are exact in binary, so float and double compare equal.
    holder.SetAge(1, 13.5f);
    holder.SetTestDate(1, 44500.0);
    holder.SetHeadCir(1, 46.0f);
    holder.SetHeight(1, 77.0f);
    holder.SetWeight(1, 10.5f);
    const _TAGQWCommentdata *d = tile->GetData(1);
    EXPECT_EQ(d->dAge, 13.5);
    EXPECT_EQ(d->dTestDate, 44500.0);
    EXPECT_EQ(d->dHC, 46.0);
    EXPECT_EQ(d->dHeight, 77.0);
    EXPECT_EQ(d->dWeight, 10.5);
    // A new record has the age -1 until one is set.
    EXPECT_EQ(tile->GetData(0)->dAge, -1.0); // the other record untouched
    holder.SetAge(2, 1.0f);                  // no such record
    EXPECT_EQ(tile->GetDataCount(), 2);

    CalculateObj cdc;
    CWHOCalculateObj who;
    // The WHO calculator goes first, while the tile's own is still null; after the other call a
    // wrong forward could not be told apart.
    holder.SetWHOCalculator(&who); // not a tile's
    EXPECT_EQ(tile->GetCalculateObj(), nullptr);
    holder.SetCalculator(&cdc);
    EXPECT_EQ(tile->GetCalculateObj(), &cdc);
    holder.ShowPercentileLabels(1);
    EXPECT_EQ(tile->GetShowPercentileFlag(), 1);
    holder.SetDataPath(QStringLiteral("/somewhere/")); // tiles find their files themselves
    EXPECT_TRUE(tile->GetGraphFolder().isEmpty());
    holder.SetGraphFolder(QStringLiteral("/data/standard/"));
    EXPECT_EQ(tile->GetGraphFolder(), QStringLiteral("/data/standard/"));
    holder.SetRaceGroup(3); // only the waist kind takes these
    holder.SetChildMode(0);
    // Both fields start at -1 in the sample tile, so -1 means that the calls never arrived.
    EXPECT_EQ(tile->raceGroup, -1);
    EXPECT_EQ(tile->childMode, -1);

    // The tile draws its title and value labels, and Qt needs a GUI application for text, so this
    // must come before Draw.
    EnsureGuiApplication();
    QImage image(200, 150, QImage::Format_RGB32);
    QPainter painter(&image);
    CQWDraw dc(painter);
    // The rectangle does not start at 0, so a holder that passed only a size would fail the check
    // below.
    holder.Draw(dc, CQWRect(5, 5, 195, 145));
    EXPECT_EQ(tile->draws, 1);
    EXPECT_EQ(tile->GetDrawingRect(), CQWRect(5, 5, 195, 145));

    holder.ClearData();
    EXPECT_EQ(tile->GetDataCount(), 0);
}

TEST(ChartWrapperTile, WaistKindTakesRaceAndChildMode)
{
    auto owned = std::make_unique<CSampleTile>();
    CSampleTile *tile = owned.get();
    CChartWrapper holder(kKindWaist, std::move(owned));
    holder.SetRaceGroup(3);
    // 0 differs from the tile's starting -1, so even this value proves that the call went through.
    holder.SetChildMode(0);
    EXPECT_EQ(tile->raceGroup, 3);
    EXPECT_EQ(tile->childMode, 0);
}

// ------------------------------------------------------------------ forwarding to a chart

TEST(ChartWrapperChart, OperationsReachTheChart)
{
    auto owned = std::make_unique<CCountingChart>();
    CCountingChart *chart = owned.get();
    CChartWrapper holder(kKindWHOWeight, std::move(owned));
    ASSERT_EQ(holder.Chart(), chart);

    // A chart takes the data path, which the tile in the test above ignores.
    holder.SetDataPath(QStringLiteral("/data/standard/"));
    EXPECT_EQ(chart->GetDataPath(), QStringLiteral("/data/standard/"));
    holder.SetGender(2);
    EXPECT_EQ(chart->GetGender(), 2);
    EXPECT_EQ(holder.GetGender(), 2);
    holder.LoadData();
    EXPECT_EQ(chart->loads, 1);

    const int index = holder.AddNewData();
    EXPECT_EQ(index, 0);
    holder.SetAge(index, 7.0f);
    holder.SetTestDate(index, 44100.0);
    holder.SetHeadCir(index, 43.0f);
    holder.SetHeight(index, 68.0f);
    holder.SetWeight(index, 8.0f);
    const _TAGQWCommentdata *d = chart->Measurements().GetAt(0);
    // Stops the test here if there is no record, since d is dereferenced next.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dAge, 7.0);
    EXPECT_EQ(chart->GetTestDate(0), 44100.0);
    EXPECT_EQ(chart->GetHeadCir(0), 43.0f);
    EXPECT_EQ(chart->GetHeight(0), 68.0f);
    EXPECT_EQ(chart->GetWeight(0), 8.0f);

    CalculateObj cdc;
    CWHOCalculateObj who;
    // The opposite of the tile: this calculator must not arrive, and the WHO one must.
    holder.SetCalculator(&cdc); // a tile's only
    EXPECT_EQ(chart->GetCalculateObj(), nullptr);
    holder.SetWHOCalculator(&who);
    EXPECT_EQ(chart->GetWHOCalculateObj(), &who);
    holder.ShowPercentileLabels(1);
    EXPECT_EQ(chart->GetShowPercentileFlag(), 1);

    EnsureGuiApplication();
    QImage image(200, 150, QImage::Format_RGB32);
    QPainter painter(&image);
    CQWDraw dc(painter);
    holder.Draw(dc, CQWRect(0, 0, 200, 150));
    EXPECT_EQ(chart->draws, 1);
    // The counting chart paints nothing and only keeps the rectangle, so this checks the
    // forwarding alone.
    EXPECT_EQ(chart->drawnIn, CQWRect(0, 0, 200, 150));

    holder.ClearData();
    EXPECT_EQ(chart->GetDataCount(), 0);
}
} // namespace
