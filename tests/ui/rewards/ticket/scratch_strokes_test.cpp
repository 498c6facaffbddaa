// Strokes on a small card: what they mark, when the card reveals, the cap on
// stamps, and the paint layer under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "ticket_fixture.h"

namespace tickettest {
namespace {

struct Stroke {
    eng::Vec2 at;             // paint-layer centre
    eng::Vec2 brush{100, 100};
};

struct StrokeCase {
    const char* name;
    std::vector<Stroke> strokes;
    int marked;
    const char* text;
    bool revealed;
};

// Brushes: 100 x 100 centred on a grid point covers 3 x 3 points (edges
// count); 10 x 10 one point; 170 x 60 four columns of two rows.
const Stroke kBlock(int j, int i) { return {gridPoint(j, i)}; }
const std::vector<Stroke> kFourBlocks{kBlock(1, 1), kBlock(4, 1), kBlock(7, 1), kBlock(1, 4)};
std::vector<Stroke> with(std::vector<Stroke> s, std::initializer_list<Stroke> more) {
    s.insert(s.end(), more);
    return s;
}
const Stroke kEight{{gridPoint(4, 4).x + 75, gridPoint(4, 4).y - 25}, {170, 60}};
const Stroke kOnePoint{gridPoint(9, 9), {10, 10}};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class StrokeCases : public TicketTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeCases, MarkWhatTheyCoverAndRevealAt45Points) {
    const StrokeCase& c = GetParam();
    deal();
    for (const Stroke& s : c.strokes) {
        painter->BrushRect.width = s.brush.x;
        painter->BrushRect.height = s.brush.y;
        strokeAt(s.at);
    }
    EXPECT_EQ(grid().MarkedCount(), c.marked);
    EXPECT_EQ(percentText(), c.text);
    EXPECT_EQ(ticket->IsRevealed(), c.revealed);
    EXPECT_EQ(painter->isGaming, !c.revealed) << "a revealed card takes no more strokes";
}

INSTANTIATE_TEST_SUITE_P(
    Ticket, StrokeCases,
    ::testing::Values(
        // Left of the target area, on the cover's margin: scratched, but no point.
        StrokeCase{"OffTheTarget", {{{20, 300}, {40, 40}}, {{300, 20}, {500, 40}}}, 0, "0% ", false},
        StrokeCase{"Growing", {kBlock(1, 1), kBlock(4, 1), kBlock(7, 1)}, 27, "27% ", false},
        StrokeCase{"TheSameBlockTwiceCountsOnce", {kBlock(4, 4), kBlock(4, 4)}, 9, "9% ", false},
        StrokeCase{"FortyFourIsNotYet", with(kFourBlocks, {kEight}), 44, "44% ", false},
        // The 45th point grows the share by only 0.01: the text stays, the card reveals.
        StrokeCase{"TheStepOntoExactly45", with(kFourBlocks, {kEight, kOnePoint}), 45, "44% ", true},
        // Nine columns by five rows in one rectangle.
        StrokeCase{"One45PointStroke", {{{250, 150}, {420, 220}}}, 45, "45% ", true},
        StrokeCase{"OnePointLeavesTheText", {kOnePoint}, 1, "0% ", false},
        StrokeCase{"ASecondPointShowsBoth", {kOnePoint, {gridPoint(0, 0), {10, 10}}}, 2, "2% ", false}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

TEST_F(TicketTest, StrokesBeforeTheUnlockAndAfter1000StampsDoNothing) {
    ticket->Init();
    strokeAt(gridPoint(4, 4));
    EXPECT_EQ(painter->brushCounter, 0) << "a locked card is not scratched";
    EXPECT_EQ(mask().ScratchedPixels(), 0);

    ticket->ClickGetBtn(false);
    // 1000 small stamps up and down the cover's left margin, off the target.
    painter->BrushRect.width = painter->BrushRect.height = 20;
    std::vector<eng::Vec2> margin;
    for (int k = 0; k < ScratchPainter::kMaxBrushCount; ++k) margin.push_back({20, 20 + static_cast<float>(k % 560)});
    rub(margin);
    lift();
    ASSERT_EQ(painter->brushCounter, 1000);
    const int scratched = mask().ScratchedPixels();

    painter->BrushRect.width = painter->BrushRect.height = 100;
    rub({gridPoint(4, 4), gridPoint(5, 5)});
    lift();
    EXPECT_EQ(painter->brushCounter, 1000);
    EXPECT_EQ(mask().ScratchedPixels(), scratched);
    EXPECT_FALSE(mask().IsScratched(gridPoint(4, 4)));
    EXPECT_EQ(grid().MarkedCount(), 0);
    EXPECT_FALSE(ticket->IsRevealed());
}

TEST_F(TicketTest, TheLayerIsScratchedUnderEachStampAndWholeElsewhereAndThePointsAgree) {
    deal();
    eng::Rng rng(20270104);
    std::vector<eng::Vec2> centres;
    // Four anywhere on the cover (at most 36 points: no reveal stops the stamps).
    for (int k = 0; k < 4; ++k)
        centres.push_back({std::round(rng.range(0.0f, 599.0f)), std::round(rng.range(0.0f, 599.0f))});
    centres.push_back({0, 0});      // a corner: the stamp is cut at the layer's edge
    centres.push_back({599, 599});
    for (const eng::Vec2& c : centres) strokeAt(c);
    ASSERT_EQ(painter->brushCounter, static_cast<int>(centres.size()));

    auto underAStamp = [&](int x, int y) {
        return std::any_of(centres.begin(), centres.end(), [&](eng::Vec2 c) {
            return x >= static_cast<int>(std::floor(c.x - 50)) && x <= static_cast<int>(std::floor(c.x + 50)) &&
                   y >= static_cast<int>(std::floor(c.y - 50)) && y <= static_cast<int>(std::floor(c.y + 50));
        });
    };
    int wrong = 0;
    for (int y = 0; y < mask().height(); ++y)
        for (int x = 0; x < mask().width(); ++x)
            if (mask().IsScratchedPixel(x, y) != underAStamp(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " scratched " << mask().IsScratchedPixel(x, y);
    EXPECT_EQ(wrong, 0);

    int marked = 0;
    for (const Point& p : grid().points) {
        EXPECT_EQ(p.isPaint, mask().IsScratched(p.Position)) << p.Position.x << "," << p.Position.y;
        marked += p.isPaint;
    }
    EXPECT_EQ(marked, grid().MarkedCount());
    EXPECT_GT(marked, 0);
    TargetImage recount(grid().Rect);
    EXPECT_EQ(recount.Recount(mask()), marked);
}

TEST_F(TicketTest, ANewCardIsClean) {
    deal();
    rub({gridPoint(1, 1), gridPoint(4, 1), gridPoint(7, 1), gridPoint(1, 4), gridPoint(4, 4), gridPoint(7, 7)});
    lift();
    ASSERT_TRUE(ticket->IsRevealed());
    stepUntil([&] { return !painter->RawImage->enabled(); }, 2.0);

    deal();
    EXPECT_EQ(mask().ScratchedPixels(), 0);
    EXPECT_EQ(grid().MarkedCount(), 0);
    EXPECT_EQ(painter->brushCounter, 0);
    EXPECT_EQ(percentText(), "0% ");
    EXPECT_FALSE(ticket->IsRevealed());
    EXPECT_TRUE(painter->RawImage->enabled());
    EXPECT_FLOAT_EQ(painter->RawImage->color().a, 1.0f);
    EXPECT_EQ(painter->RawImage->texture(), mask().texture()) << "the cover shows the paint layer";
    EXPECT_EQ(mask().width(), 600);
    EXPECT_EQ(mask().height(), 600);
}

}  // namespace
}  // namespace tickettest
