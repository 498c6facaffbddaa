// Cubes in contact through the real physics world: merging, the merge guard,
// black cubes, the top tier, and what a merge announces and pays.
#include <cmath>

#include "core/arena/arena_fixture.h"

namespace arenatest {
namespace {

class Merging : public ArenaTest {};

TEST_F(Merging, TwoTierThreeCubesBecomeOneTierFour) {
    build(8);
    BlockCtrl* resting = place(3, {0.0f, 0.0f, 0.0f});
    BlockCtrl* flying = launch(3, {0.0f, 0.0f, -4.0f});
    const int pooledBefore = pooled(3);
    ASSERT_TRUE(stepUntil([&] { return !events.videos.empty(); }, 1.0));

    // One frame after the contact: the pair has gone back, one tier-4 cube is in play.
    EXPECT_EQ(countInPlay(3), 0);
    ASSERT_EQ(countInPlay(4), 1);
    EXPECT_EQ(pooled(3), pooledBefore + 2);
    EXPECT_FALSE(resting->gameObject()->activeSelf());
    EXPECT_FALSE(flying->gameObject()->activeSelf());
    BlockCtrl* made = inPlay().front();
    const eng::Vec3 at = made->transform()->position();
    // At a point of the face where the two met (the flying one came along -z), at the merge height.
    EXPECT_LE(std::fabs(at.x), 0.55f);
    EXPECT_GT(at.z, -0.7f);
    EXPECT_LT(at.z, -0.1f);
    EXPECT_NEAR(at.y, BlockCtrl::kMergeHeight, 0.02f);
    EXPECT_TRUE(made->isPut);
    EXPECT_FLOAT_EQ(made->blockGravity, BlockCtrl::kLaunchPull);
    EXPECT_GT(made->timeUpdate, 0.3f);

    // "VIDEOBLAOCK" came with the merge; "newblockshow" with Level_4 half a second later.
    ASSERT_EQ(events.videos.size(), 1u);
    EXPECT_TRUE(events.shows.empty());
    const double mergedAt = events.videos.front().time;
    stepSeconds(0.45);
    EXPECT_TRUE(events.shows.empty());
    stepSeconds(0.1);
    ASSERT_EQ(events.shows.size(), 1u);
    EXPECT_EQ(events.shows.front().tier, PoolType::Level_4);
    EXPECT_NEAR(events.shows.front().time - mergedAt, 0.5, 1.5 * cmtest::kFrame);
    EXPECT_EQ(made->CenterModelTras->transform()->localPosition(), BlockCtrl::kModelRest);
}

TEST_F(Merging, AFreshCubeWaitsOutItsGuardBeforeMergingAgain) {
    build(8);
    // The new tier-4 cube flies to the target and rests there, where a resting
    // tier-4 cube then joins it well inside the guard.
    target->transform()->setPosition({0.0f, 0.5f, 2.5f});
    place(3, {-0.5f, 0.0f, 0.0f});
    place(3, {0.5f, 0.0f, 0.0f});
    ASSERT_TRUE(stepUntil([&] { return !events.videos.empty(); }, 0.5));
    const double mergedAt = events.videos.front().time;
    ASSERT_EQ(countInPlay(4), 1);
    stepSeconds(0.2);
    BlockCtrl* made = inPlay().front();
    ASSERT_NEAR(made->transform()->position().z, 2.5f, 0.01f);
    place(4, {1.0f, 0.0f, 2.5f});

    stepUntil([&] { return countInPlay(5) > 0; }, 0.38 - (eng::Time::time() - mergedAt));
    EXPECT_EQ(countInPlay(5), 0) << "merged again after " << eng::Time::time() - mergedAt << " s";
    EXPECT_TRUE(made->isFistCollision);
    ASSERT_TRUE(stepUntil([&] { return countInPlay(5) > 0; }, 0.3));
    const double secondAt = events.videos.back().time;
    EXPECT_GE(secondAt - mergedAt, BlockCtrl::kMergeGuard - 1e-6);
    EXPECT_LT(secondAt - mergedAt, BlockCtrl::kMergeGuard + 0.1);
    EXPECT_EQ(countInPlay(4), 0);
    EXPECT_EQ(countInPlay(5), 1);
}

// Counted down in floats, 0.2 s of 0.02 s steps lasts 11 steps and 0.4 s 20:
// the guard must end on its own step whatever the rounding.
TEST_F(Merging, TheMergeGuardEndsOnItsStepForAnyLength) {
    build(8);
    BlockCtrl* cube = place(3, {0.0f, 0.0f, 0.0f});
    for (const float seconds : {0.1f, 0.2f, 0.3f, BlockCtrl::kMergeGuard, 0.6f, 1.0f}) {
        cube->SetMergeGuard(seconds);
        const double setAt = eng::Time::fixedTime();
        while (cube->MergeGuarded() && eng::Time::fixedTime() - setAt < 2.0) step();
        const long long steps = std::llround((eng::Time::fixedTime() - setAt) / eng::Time::fixedDeltaTime());
        EXPECT_EQ(steps, std::llround(seconds / 0.02)) << seconds << " s";
        EXPECT_LE(cube->timeUpdate, 0.0f) << seconds << " s";
    }
}

TEST_F(Merging, ABlackCubeNeverMergesWithANormalOne) {
    build(8);
    BlockCtrl* black = place(2, {-0.5f, 0.0f, 0.0f}, true);
    BlockCtrl* normal = place(2, {0.5f, 0.0f, 0.0f});
    stepSeconds(1.0);
    EXPECT_EQ(countInPlay(2), 2);
    EXPECT_EQ(countInPlay(3), 0);
    EXPECT_TRUE(events.videos.empty());
    EXPECT_TRUE(events.booms.empty());
    EXPECT_TRUE(black->isFistCollision);
    EXPECT_FALSE(black->isBecompound);
    EXPECT_FALSE(normal->isBecompound);
    EXPECT_EQ(black->spNub, "0");
}

TEST_F(Merging, TwoBlackCubesBlowUpOnceAndEachGoesBackOnce) {
    build(8);
    BlockCtrl* a = place(1, {-0.5f, 0.0f, 0.0f}, true);
    BlockCtrl* b = place(3, {0.5f, 0.0f, 0.0f}, true);
    const eng::Vec3 aAt = a->transform()->position();
    ASSERT_TRUE(stepUntil([&] { return !events.booms.empty(); }, 0.5));
    stepSeconds(0.5);

    ASSERT_EQ(events.booms.size(), 1u);
    // At the cube whose contact step ran first (either of the two).
    const eng::Vec3 boom = events.booms.front();
    EXPECT_TRUE(std::fabs(boom.x - aAt.x) < 0.05f || std::fabs(boom.x - 0.5f) < 0.05f) << boom.x;
    EXPECT_EQ(eng::audio::recordedPlays("blackCollision"), 1);
    EXPECT_TRUE(inPlay().empty());
    EXPECT_EQ(timesQueued(a->gameObject(), 1), 1);
    EXPECT_EQ(timesQueued(b->gameObject(), 3), 1);
    EXPECT_TRUE(events.videos.empty());
}

TEST_F(Merging, BothSidesOfABlackPairReportingTheContactStillBlowOnce) {
    build(8);
    BlockCtrl* a = place(2, {-3.0f, 0.0f, 3.0f}, true);
    BlockCtrl* b = place(2, {3.0f, 0.0f, 3.0f}, true);
    // Each cube hears the pair's contact in turn, as a contact step delivers it to both.
    eng::Collision toB, toA;
    toB.gameObject = b->gameObject();
    toA.gameObject = a->gameObject();
    a->onContactStay(toB);
    b->onContactStay(toA);
    EXPECT_EQ(events.booms.size(), 1u);
    EXPECT_TRUE(events.videos.empty());
    EXPECT_TRUE(inPlay().empty());
    EXPECT_EQ(eng::audio::recordedPlays("blackCollision"), 1);
    EXPECT_EQ(timesQueued(a->gameObject(), 2), 1);
    EXPECT_EQ(timesQueued(b->gameObject(), 2), 1);
}

TEST_F(Merging, TwoTopTierCubesRestSideBySide) {
    build(12);
    BlockCtrl* a = place(10, {-0.5f, 0.0f, 0.0f});
    BlockCtrl* b = place(10, {0.5f, 0.0f, 0.0f});
    stepSeconds(1.0);
    EXPECT_EQ(countInPlay(10), 2);
    EXPECT_TRUE(events.videos.empty());
    EXPECT_FALSE(a->isBecompound);
    EXPECT_FALSE(b->isBecompound);
    EXPECT_TRUE(a->isOldBlock);
    EXPECT_FALSE(eng::log::contains("", eng::log::Level::Error));
}

TEST_F(Merging, DifferentTiersRest) {
    build(8);
    place(2, {-0.5f, 0.0f, 0.0f});
    place(3, {0.5f, 0.0f, 0.0f});
    stepSeconds(1.0);
    EXPECT_EQ(countInPlay(2), 1);
    EXPECT_EQ(countInPlay(3), 1);
    EXPECT_TRUE(events.videos.empty());
}

TEST_F(Merging, EachMergePaysItsComboCoinsAndSaves) {
    build(8);
    GameSave::Data().Coin = 0;
    // Three merges in one combo: 10, 20 and 30 coins.
    for (int i = 0; i < 3; ++i) {
        const float x = -3.0f + 3.0f * static_cast<float>(i);
        place(0, {x - 0.5f, 0.0f, 3.0f});
        place(0, {x + 0.5f, 0.0f, 3.0f});
    }
    ASSERT_TRUE(stepUntil([&] { return events.videos.size() >= 3; }, 0.5));
    EXPECT_EQ(events.videos.size(), 3u);
    EXPECT_FLOAT_EQ(GameSave::Data().Coin, 60.0f);
    // Saved at once: the stored record has the new balance.
    GameSave::Data().Coin = 0;
    GameSave::Load();
    EXPECT_FLOAT_EQ(GameSave::Data().Coin, 60.0f);
}

TEST_F(Merging, AMergeIsNotAnnouncedOnceTheArenaIsEmptied) {
    build(5);
    // Two merges into the target tier (5) a little apart, as when the win empties the arena.
    place(4, {-3.5f, 0.0f, 3.0f});
    place(4, {-2.5f, 0.0f, 3.0f});
    GlobalEvent::Addlistener<PoolType>(GlobalEvents::NEWBLOCKSHOW, this, "win", [this](const PoolType& t) {
        if (t == PoolType::Level_5) arena->ResetData();  // what the target-reached window does
    });
    ASSERT_TRUE(stepUntil([&] { return events.videos.size() == 1; }, 0.5));
    stepSeconds(0.2);
    place(4, {2.5f, 0.0f, 3.0f});
    place(4, {3.5f, 0.0f, 3.0f});
    ASSERT_TRUE(stepUntil([&] { return events.videos.size() == 2; }, 0.5));

    stepSeconds(1.0);
    ASSERT_EQ(events.shows.size(), 1u);
    EXPECT_EQ(events.shows.front().tier, PoolType::Level_5);
    EXPECT_TRUE(inPlay().empty());
}

TEST_F(Merging, ContactsAreIgnoredWhileThePauseFlagIsSet) {
    build(8);
    GameRoot::IsGamePaused = true;
    BlockCtrl* a = place(3, {-0.5f, 0.0f, 0.0f});
    place(3, {0.5f, 0.0f, 0.0f});
    stepSeconds(0.5);
    EXPECT_EQ(countInPlay(3), 2);
    EXPECT_FALSE(a->isFistCollision);
    GameRoot::IsGamePaused = false;
    ASSERT_TRUE(stepUntil([&] { return countInPlay(4) == 1; }, 0.5));
}

}  // namespace
}  // namespace arenatest
