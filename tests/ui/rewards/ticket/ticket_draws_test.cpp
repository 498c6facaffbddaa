// A card's draws: the prize by its weights (and the full record's rule), the
// cells' order from the game's seeded stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <vector>

#include "core/record/game_save.h"
#include "core/tables/data_manager.h"
#include "framework/utils/my_random.h"
#include "ticket_fixture.h"

namespace tickettest {
namespace {

// Checks single draws at the edges of the weight bands first, then the shares that come out of
// thousands of seeded cards. The table feeds a chosen r straight to AwardFor, while the share test
// goes through RefreshUI and reads back awardIndex and num. Both set the isFull flag in the shared
// save data before drawing, and the seeded tests set the shared random stream, so their counts
// repeat from run to run.
struct AwardCase {
    int r;
    bool full;
    int code;
};

TEST_F(TicketTest, ADrawGivesTheFirstCodeWhoseRunningWeightExceedsIt) {
    // Codes 0 to 8 take 50 draws each, so r 449 is still code 8. Code 9 runs from 450 to 998, and
    // only 999 is left for code 10. With isFull, r 0 to 149 gives 10 instead of codes 0 to 2.
    const std::vector<AwardCase> cases{
        {0, false, 0},   {49, false, 0},  {50, false, 1},  {449, false, 8}, {450, false, 9},
        {998, false, 9}, {999, false, 10}, {0, true, 10},   {149, true, 10}, {150, true, 3},
        {449, true, 8},  {450, true, 9},  {999, true, 10},
    };
    for (const AwardCase& c : cases) {
        GameSave::Data().isFull = c.full;
        EXPECT_EQ(ticket->AwardFor(c.r), c.code) << "r " << c.r << (c.full ? ", full" : "");
    }
}

TEST_F(TicketTest, ManySeededCardsDrawByTheWeightsAndAFullRecordTurnsTheFirstThreeChipsIntoNothing) {
    constexpr int kCards = 20000;
    for (bool full : {false, true}) {
        GameSave::Data().isFull = full;
        VornUtils::MyRandom::Instance().SetSeed(full ? 11 : 12);
        std::array<int, 11> seen{};
        for (int k = 0; k < kCards; ++k) {
            ticket->RefreshUI();
            ASSERT_GE(ticket->awardIndex, 0);
            ASSERT_LE(ticket->awardIndex, 10);
            ++seen[static_cast<std::size_t>(ticket->awardIndex)];
            EXPECT_EQ(ticket->num, ticket->awardIndex == UITicket::kCoinCode ? DataManager::Instance().coinAddNum() : 1);
        }
        auto share = [&](int code) { return static_cast<double>(seen[static_cast<std::size_t>(code)]) / kCards; };
        EXPECT_NEAR(share(9), 0.549, 0.012);
        for (int code = 3; code <= 8; ++code) EXPECT_NEAR(share(code), 0.05, 0.006) << code;
        if (full) {
            for (int code = 0; code <= 2; ++code) EXPECT_EQ(seen[static_cast<std::size_t>(code)], 0) << code;
            // The three blocked codes hand over 3 x 0.05, on top of code 10's own 0.001.
            EXPECT_NEAR(share(10), 0.151, 0.01);
        } else {
            for (int code = 0; code <= 2; ++code) EXPECT_NEAR(share(code), 0.05, 0.006) << code;
            EXPECT_LT(share(10), 0.004);
        }
    }
}

TEST_F(TicketTest, TheCellsComeOutAsAPermutationThatNeverPutsCell8FirstAndASeedRepeatsThem) {
    constexpr int kDraws = 16000;
    VornUtils::MyRandom::Instance().SetSeed(5);
    std::array<int, 9> first{};
    std::vector<std::vector<int>> dealt;
    for (int k = 0; k < kDraws; ++k) {
        std::vector<int> cells = ticket->GetIndexRandomNum(0, 9);
        // Sorting a copy keeps the dealt order, which the first-cell count and the replay below
        // need.
        std::vector<int> sorted = cells;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        ++first[static_cast<std::size_t>(cells[0])];
        if (k < 50) dealt.push_back(cells);
    }
    EXPECT_EQ(first[8], 0);
    for (int c = 0; c < 8; ++c) EXPECT_NEAR(static_cast<double>(first[static_cast<std::size_t>(c)]) / kDraws, 1.0 / 8, 0.015) << c;

    // Drawn from the game's stream: the same seed deals the same cards, another seed others.
    VornUtils::MyRandom::Instance().SetSeed(5);
    // These are the first 50 deals after seed 5, so they must be replayed in order straight after
    // reseeding.
    for (const std::vector<int>& cells : dealt) EXPECT_EQ(ticket->GetIndexRandomNum(0, 9), cells);
    VornUtils::MyRandom::Instance().SetSeed(6);
    int same = 0;
    for (const std::vector<int>& cells : dealt) same += ticket->GetIndexRandomNum(0, 9) == cells;
    // Two seeds may deal the same order by chance, so a few matches pass.
    EXPECT_LT(same, 5);
    // Small pools: one value, and none.
    EXPECT_EQ(ticket->GetIndexRandomNum(3, 4), std::vector<int>{3});
    EXPECT_TRUE(ticket->GetIndexRandomNum(4, 4).empty());
}

}  // namespace
}  // namespace tickettest
