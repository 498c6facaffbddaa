// The arena manager: the next cube's draw, launching, combos, the out-of-zone
// warning, the aim line, the opening layouts and emptying the arena.
#include <cmath>
#include <map>

#include "core/arena/arena_fixture.h"
#include "core/arena/rotate_color_palette.h"
#include "engine/base/random.h"

namespace arenatest {
namespace {

class Arena : public ArenaTest {};

// ---- the next cube ------------------------------------------------------------

struct Odds {
    int level;
    double tiers[5];  // share of normal cubes of tiers 0..4, in percent
    // A share of all draws, like tiers, so each row adds up to 100: for level 6 that is 9 + 30 +
    // 31 + 20 + 0 + 10.
    double black;
};

// The level is handed to DrawNext, so one arena serves every row. Draws are sorted into normal and
// black before being compared with the table, both as percentages of all 40000 draws. For a share
// of 34 percent the standard error is about 0.24, so the tolerance of 0.8 is a little over three
// of them.
TEST_F(Arena, NextCubeFollowsTheTierOddsOfItsLevel) {
    build(1);
    const Odds table[] = {
        {4, {0, 100, 0, 0, 0}, 0},
        {6, {9, 30, 31, 20, 0}, 10},
        {7, {0, 9, 27, 34, 20}, 10},
        {12, {0, 9, 27, 34, 20}, 10},
    };
    constexpr int kDraws = 40000;
    eng::random::seed(7);
    for (const Odds& row : table) {
        int normal[5] = {};
        int blackTiers[5] = {};
        int black = 0;
        for (int i = 0; i < kDraws; ++i) {
            const BlockManager::NextBlock next = arena->DrawNext(row.level);
            ASSERT_GE(next.tier, 0);
            ASSERT_LE(next.tier, 4) << "level " << row.level;
            if (next.black) {
                ++black;
                ++blackTiers[next.tier];
            } else {
                ++normal[next.tier];
            }
        }
        const auto pct = [](int n) { return 100.0 * n / kDraws; };
        for (int t = 0; t < 5; ++t) EXPECT_NEAR(pct(normal[t]), row.tiers[t], 0.8) << "level " << row.level << " tier " << t;
        EXPECT_NEAR(pct(black), row.black, 0.8) << "level " << row.level;
        // Black cubes are of tiers 0..4 alike.
        for (int t = 0; t < 5 && black > 0; ++t)
            EXPECT_NEAR(100.0 * blackTiers[t] / black, 20.0, 3.0) << "level " << row.level << " black tier " << t;
    }
}

TEST_F(Arena, ARollPastTheWeightsFallsToTierTwo) {
    build(1);
    eng::random::seed(3);
    // Weights that never exceed a roll, and weights that always do on the first entry.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(BlockManager::Rand({0, 0, 0}), 2);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(BlockManager::Rand({101, 0}), 0);
    // An empty list still gives 2, so the fallback is a fixed tier and not the last index of the
    // weights.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(BlockManager::Rand({}), 2);
}

// ---- launching ----------------------------------------------------------------

TEST_F(Arena, AHeldCubeLaunchesOnlyAfterItHasArrived) {
    build(4);
    int fired = 0;
    GlobalEvent::Addlistener<>(GlobalEvents::OnFireAnyBlock, this, "fired", [&] { ++fired; });
    arena->LevelBlockInit();
    eng::GameObject* first = arena->bandBlock.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getComponent<BlockCtrl>()->Tier(), PoolType::Level_1);
    EXPECT_TRUE(first->getComponent<BlockCtrl>()->blockrigidbody->isKinematic());

    stepSeconds(0.3);
    arena->PutFiller();  // still arriving
    EXPECT_EQ(arena->bandBlock.get(), first);
    EXPECT_EQ(fired, 0);

    // This makes 0.65 s since the deal; by now the cube has arrived, which haveBlockInHolder tells
    // and PutFiller waits for.
    stepSeconds(0.35);
    ASSERT_TRUE(arena->haveBlockInHolder);
    arena->PutFiller();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(arena->isFirstFire);
    EXPECT_EQ(eng::audio::recordedPlays("put"), 1);
    EXPECT_EQ(first->transform()->parent(), content->transform());
    BlockCtrl* flying = first->getComponent<BlockCtrl>();
    EXPECT_TRUE(flying->isPut);
    EXPECT_TRUE(flying->IsActivtion);
    EXPECT_FALSE(flying->blockrigidbody->isKinematic());
    // The next one is on its way at once and cannot be launched yet.
    ASSERT_NE(arena->bandBlock.get(), nullptr);
    EXPECT_NE(arena->bandBlock.get(), first);
    EXPECT_FALSE(arena->haveBlockInHolder);
    arena->PutFiller();
    EXPECT_EQ(fired, 1);

    // It flies straight at the target in the horizontal plane at the launch speed.
    step(3);
    const eng::Vec3 v = flying->blockrigidbody->velocity();
    EXPECT_NEAR(std::hypot(v.x, v.z), BlockCtrl::kLaunchPull, 0.6f);
    EXPECT_NEAR(v.x, 0.0f, 0.05f);
    EXPECT_GT(v.z, 0.0f);
}

// A pull of constant speed would carry the cube past the target and back, again and again. After
// 1.5 s it must be on the spot and all but still.
TEST_F(Arena, ACubeThatReachesItsTargetRestsThereWithoutShaking) {
    build(8);
    BlockCtrl* c = launch(2, {1.5f, 0.0f, -4.0f});
    stepSeconds(1.5);
    const eng::Vec3 p = c->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    EXPECT_NEAR(p.z, 0.0f, 0.01f);
    const eng::Vec3 v = c->blockrigidbody->velocity();
    EXPECT_LT(std::hypot(v.x, v.z), 0.05f);
    EXPECT_TRUE(c->isPut);  // nothing touched: still pulled, but at rest
}

TEST_F(Arena, ACubeExactlyAtItsTargetGetsNoNaN) {
    build(8);
    // Straight above the target: the pull's direction has no length.
    BlockCtrl* c = launch(2, {0.0f, 0.5f, 0.0f});
    target->transform()->setPosition({0.0f, 0.5f, 0.0f});
    // Copying the target's position makes the offset exactly zero; normalising that without a
    // check would divide zero by zero and spread NaN through velocity and position.
    c->transform()->setPosition(target->transform()->position());
    step(5);
    const eng::Vec3 p = c->transform()->position();
    const eng::Vec3 v = c->blockrigidbody->velocity();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

TEST_F(Arena, FirstContactHandsTheCubeToTheField) {
    build(8);
    place(1, {0.0f, 0.0f, 0.0f});
    BlockCtrl* c = launch(3, {0.0f, 0.0f, -4.0f});
    EXPECT_FLOAT_EQ(c->_Magent->MagnetForce, BlockCtrl::kLaunchStrength);
    EXPECT_FALSE(c->_Magent->CanBeabsorb);
    ASSERT_TRUE(stepUntil([&] { return c->isFistCollision; }, 1.0));
    EXPECT_FALSE(c->isPut);
    EXPECT_FLOAT_EQ(c->_Magent->MagnetForce, BlockCtrl::kFieldStrength);
    EXPECT_TRUE(c->_Magent->CanBeabsorb);
    step(2);
    EXPECT_FLOAT_EQ(c->blockGravity, BlockCtrl::kContactPull);
}

// ---- combos -------------------------------------------------------------------

TEST_F(Arena, QuickMergesClimbTheComboSoundsThenThePitch) {
    build(8);
    for (int i = 0; i < 6; ++i) {
        GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKVIDEO, eng::Vec3{0.0f, 0.3f, 0.0f});
        stepSeconds(0.3);
        EXPECT_TRUE(arena->isInCombo);
    }
    const auto heard = plays("combo");
    // The clip follows the count up to combo04 at the fifth merge. The sixth has no further clip
    // and repeats combo04 with the pitch raised by 0.05.
    const std::pair<const char*, float> expected[] = {{"combo00", 1.0f}, {"combo01", 1.0f}, {"combo02", 1.0f},
                                                      {"combo03", 1.0f}, {"combo04", 1.0f}, {"combo04", 1.05f}};
    ASSERT_EQ(heard.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(heard[i].first, expected[i].first) << "merge " << i + 1;
        EXPECT_NEAR(heard[i].second, expected[i].second, 1e-4f) << "merge " << i + 1;
    }
    ASSERT_EQ(events.combos.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(events.combos[i].combo, i + 1);

    // A second without a merge closes the combo.
    stepSeconds(1.05);
    // The last merge was already 0.3 s old before this wait, so 1.35 s have passed since it.
    EXPECT_FALSE(arena->isInCombo);
    EXPECT_EQ(arena->ComboNub, 0);
    EXPECT_FLOAT_EQ(arena->pitchNub, 1.0f);
    eng::audio::clearRecording();
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKVIDEO, eng::Vec3{});
    ASSERT_EQ(plays("combo").size(), 1u);
    EXPECT_EQ(plays("combo")[0].first, "combo00");
    EXPECT_FLOAT_EQ(plays("combo")[0].second, 1.0f);
    EXPECT_EQ(events.combos.back().combo, 1);
}

// No frame runs between the 60 events, so the combo cannot time out. With 0.05 added per merge
// from the sixth on, the pitch would end at 1 + 55 x 0.05 = 3.75 if nothing held it. The bounds
// leave room for rounding and for one step past 3.
TEST_F(Arena, TheComboPitchStopsAtThree) {
    build(8);
    for (int i = 0; i < 60; ++i) GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKVIDEO, eng::Vec3{});
    EXPECT_GE(arena->pitchNub, 2.99f);
    EXPECT_LE(arena->pitchNub, 3.05f);
    EXPECT_EQ(arena->ComboNub, 60);
}

// Two equal cubes side by side merge by themselves, which checks the whole chain from the contact
// to the combo event and its sound; the tests above start it halfway with a hand-sent event.
TEST_F(Arena, ARealMergeCountsTheCombo) {
    build(8);
    place(2, {-0.5f, 0.0f, 2.0f});
    place(2, {0.5f, 0.0f, 2.0f});
    ASSERT_TRUE(stepUntil([&] { return !events.combos.empty(); }, 0.5));
    EXPECT_EQ(events.combos.front().combo, 1);
    EXPECT_EQ(plays("combo00").size(), 1u);
}

// ---- out of the zone ----------------------------------------------------------

TEST_F(Arena, OnlyASettledCubePastTheZoneEdgeRaisesTheWarning) {
    build(8);
    struct Case {
        float distance;
        bool settled;
        bool outside;
    };
    // 5.8 still counts as inside and 5.81 as outside, so the edge itself belongs to the zone. The
    // last case lies far out but has not settled.
    const Case cases[] = {{5.81f, true, true}, {5.8f, true, false}, {3.0f, true, false}, {7.0f, false, false}};
    for (const Case& k : cases) {
        // Raised off the floor: only the horizontal distance counts.
        BlockCtrl* c = place(2, {k.distance, 0.0f, 0.0f});
        c->blockrigidbody->setKinematic(true);  // stays exactly there
        // At a height of 2 the full distance for 5.8 would be about 6.13, beyond the edge; that
        // case expects no warning, so a check that took in the height would fail here.
        c->transform()->setPosition({k.distance, 2.0f, 0.0f});
        c->isFistCollision = k.settled;
        step();
        EXPECT_EQ(arena->BlockOutSide, k.outside) << k.distance << (k.settled ? " settled" : " flying");
        EXPECT_EQ(warning->activeSelf(), k.outside) << k.distance;
        c->PutInPool();
        step();
        EXPECT_FALSE(arena->BlockOutSide);
        EXPECT_FALSE(warning->activeSelf());
    }
}

// The cube starts 7 from the centre, beyond the 5.8 edge, and with nothing else in play it meets
// no cube that would settle it.
TEST_F(Arena, ACubeFlyingInFromOutsideNeverCounts) {
    build(8);
    launch(2, {0.0f, 0.0f, -7.0f});
    for (int i = 0; i < 20; ++i) {
        step();
        EXPECT_FALSE(arena->BlockOutSide);
    }
}

// ---- the aim line -------------------------------------------------------------

TEST_F(Arena, TheAimLineRunsFromTheHoldPointToWhatItAimsAt) {
    build(8);
    arena->LevelBlockInit();
    stepSeconds(0.7);
    ASSERT_TRUE(arena->haveBlockInHolder);
    BlockCtrl* held = arena->bandBlock->getComponent<BlockCtrl>();
    // Kinematic, so neither the field nor a push moves it and its near face stays at -2 - 0.5 =
    // -2.5.
    place(1, {0.0f, 0.0f, -2.0f})->blockrigidbody->setKinematic(true);
    stepSeconds(0.04);  // the line is drawn in the physics step
    EXPECT_TRUE(line->visible);
    ASSERT_EQ(line->positionCount(), 2);
    const eng::Vec3 from = line->getPosition(0), to = line->getPosition(1);
    EXPECT_NEAR(from.y, 0.2f, 1e-5f);
    EXPECT_NEAR(from.z, -7.6f, 1e-4f);
    EXPECT_NEAR(to.y, 0.3f, 1e-5f);
    EXPECT_NEAR(to.z, -2.5f, 0.02f);  // the near face of the cube in the way
    EXPECT_EQ(line->sharedMaterial(0)->color(), held->blockColor);

    const float before = line->sharedMaterial(0)->mainTextureOffset().x;
    // The texture moves once per physics step, and six frames need not hold six of those, so the
    // steps are counted and not assumed.
    const long long stepsBefore = eng::physics::world().stepCount();
    step(6);
    const auto steps = static_cast<float>(eng::physics::world().stepCount() - stepsBefore);
    EXPECT_NEAR(line->sharedMaterial(0)->mainTextureOffset().x - before, steps * BlockManager::kLineScroll, 1e-4f);
}

TEST_F(Arena, WithNothingAheadTheLineEndsAtTheManager) {
    build(8);
    arena->LevelBlockInit();
    stepSeconds(0.7);
    ASSERT_TRUE(arena->haveBlockInHolder);
    stepSeconds(0.04);
    // The end falls back to the manager's own x and z, the same spot the line starts from, at the
    // end height of 0.3.
    const eng::Vec3 to = line->getPosition(1);
    EXPECT_NEAR(to.x, 0.0f, 1e-5f);
    EXPECT_NEAR(to.y, 0.3f, 1e-5f);
    EXPECT_NEAR(to.z, -7.6f, 1e-4f);

    // Launching empties the holder, and the line is hidden while the next cube is on its way. Its
    // texture offset goes back to a fixed start, so the scroll does not carry over.
    arena->PutFiller();
    stepSeconds(0.04);
    EXPECT_FALSE(line->visible);
    EXPECT_EQ(line->sharedMaterial(0)->mainTextureOffset(), eng::Vec2(0.0f, -0.32f));
}

// The aim line of a scripted run: launches, merges and the launcher turning.
struct AimTrace {
    // Two entries per frame, start and end, so points[2 * i] and points[2 * i + 1] belong to
    // offsets[i].
    std::vector<eng::Vec3> points;
    std::vector<eng::Vec2> offsets;
    // Left out of operator==, since the number of casts is what should differ between two runs
    // that draw the same.
    long long casts = 0;
    bool operator==(const AimTrace& o) const { return points == o.points && offsets == o.offsets; }
};

class AimLineRun : public ArenaTest {
protected:
    // Plays 600 frames that depend only on the seed and the frame number, so two runs differ in
    // nothing but caching. PutFiller is called at frames 45, 135 and so on to 585. Frames 200 to
    // 259 turn the launcher by 60 x 0.5 = 30 degrees, and frame 300 sets a cube down in the arena;
    // each such change can put an earlier hit out of date.
    AimTrace run(bool caching) {
        eng::random::seed(11);
        build(8);
        arena->AimRay().setCaching(caching);
        arena->LevelBlockInit();
        AimTrace trace;
        for (int i = 0; i < 600; ++i) {
            if (i % 90 == 45) arena->PutFiller();
            if (i >= 200 && i < 260) arena->transform()->rotate(eng::Vec3{0.0f, 0.5f, 0.0f});
            if (i == 300) place(2, {0.0f, 0.0f, -3.0f});
            step();
            trace.points.push_back(line->getPosition(0));
            trace.points.push_back(line->getPosition(1));
            trace.offsets.push_back(line->sharedMaterial(0)->mainTextureOffset());
        }
        trace.casts = arena->AimRay().casts();
        return trace;
    }
};

TEST_F(AimLineRun, DrawsExactlyWhatACastEveryStepDraws) {
    const AimTrace uncached = run(false);
    EXPECT_GT(events.videos.size(), 0u);  // merges moved the pile about
    // A second run needs a fresh arena. The pair keeps the calls balanced, as the test framework
    // adds one SetUp before the test and one TearDown after it.
    TearDown();
    SetUp();
    const AimTrace cached = run(true);
    ASSERT_EQ(cached.points.size(), uncached.points.size());
    for (size_t i = 0; i < cached.points.size(); ++i) ASSERT_EQ(cached.points[i], uncached.points[i]) << "point " << i;
    for (size_t i = 0; i < cached.offsets.size(); ++i)
        ASSERT_EQ(cached.offsets[i], uncached.offsets[i]) << "step " << i;
    // Without this the test would also pass with the caching doing nothing.
    EXPECT_LT(cached.casts, uncached.casts);
}

// ---- looks --------------------------------------------------------------------

TEST_F(Arena, TheShortLabelKeepsAtMostFourCharacters) {
    build(8);
    const std::pair<const char*, const char*> labels[] = {{"2", "2"}, {"64", "64"}, {"2048", "2048"}, {"16384", "1638"}, {"", ""}};
    BlockCtrl* c = place(3, {3.0f, 0.0f, 3.0f});
    for (const auto& [label, shortLabel] : labels) {
        // Replaces the arena's text for tier 3, the tier of the cube placed above; TxtTypeChange
        // then has to fetch it anew. The full text stays in blockNubStr and only spNub is cut.
        arena->LevelTypeNubStr[3] = label;
        c->TxtTypeChange();
        EXPECT_EQ(c->blockNubStr, label);
        EXPECT_EQ(c->spNub, shortLabel) << label;
    }
}

TEST_F(Arena, ACubeTakesItsTierLookAndABlackCubeTheBlackOne) {
    build(12);
    BlockCtrl* c = place(4, {3.0f, 0.0f, 3.0f});
    eng::Renderer* r = c->blockMeshRender.get();
    EXPECT_EQ(r->sharedMaterial(0), arena->BlockTypeMat[4]);
    EXPECT_EQ(r->sharedMaterial(1)->mainTexture(), arena->LevelTxt2dList[4]);
    EXPECT_EQ(c->blockNubStr, arena->LevelTypeNubStr[4]);
    EXPECT_EQ(c->blockColor, arena->BlockTypeMat[4]->color());
    BlockCtrl* b = place(4, {-3.0f, 0.0f, 3.0f}, true);
    EXPECT_EQ(b->blockMeshRender->sharedMaterial(0), arena->blackMaterial);
    EXPECT_EQ(b->blockColor, eng::Color::black());
    // Back in the pool it forgets it was black.
    b->PutInPool();
    EXPECT_FALSE(b->isBlack);
}

// The cycle paints a glow round the cube; the body keeps its tier's colour,
// and a cube that stops wearing the label loses the glow.
TEST_F(Arena, OnlyTheTopLabelCyclesItsColourOnAGlowBesideItsBody) {
    build(8);
    BlockCtrl* top = place(10, {3.0f, 0.0f, 3.0f});   // "2048" below level 11
    BlockCtrl* next = place(9, {-3.0f, 0.0f, 3.0f});  // "1024"
    ASSERT_EQ(top->spNub, "2048");
    ASSERT_EQ(next->spNub, "1024");
    const auto glowOf = [](BlockCtrl* c) { return c->colorPalette->TargetObjList.at(0).get(); };
    eng::GameObject* glow = glowOf(top);
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->activeSelf());
    step(6);
    ASSERT_TRUE(glow->activeSelf());
    const auto glowColour = [&] { return glow->getComponent<eng::MeshRenderer>()->sharedMaterial(0)->color(); };
    const eng::Color painted = glowColour();
    step(6);
    EXPECT_NE(glowColour(), painted);
    // The body still uses the material listed for its tier, which other cubes of that tier share;
    // painting the cycle on it would recolour them all.
    EXPECT_EQ(top->blockMeshRender->sharedMaterial(0), arena->BlockTypeMat[10]);
    EXPECT_EQ(top->blockMeshRender->sharedMaterial(0)->color(), arena->BlockTypeMat[10]->color());
    EXPECT_FALSE(glowOf(next)->activeSelf());

    // Level 11: tier 10 shows "4K"; the cube takes its new look as it does
    // when it comes out of the pool, and its glow goes.
    arena->ResetData();
    // ResetData empties these tables, so the new level's looks have to be set after it.
    arena->SetTxt2dList(11);
    arena->SetMatList(11);
    arena->SetLevelStrList(11);
    top->TxtTypeChange();
    ASSERT_EQ(top->spNub, "4K");
    step(6);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FALSE(glow->getComponent<eng::MeshRenderer>()->ownsMaterial(0));
}

// ---- opening layouts and reset ------------------------------------------------

TEST_F(Arena, TheOpeningLayoutPlacesTheNamedTiersInTheField) {
    build(8);
    eng::GameObject* holder = eng::GameObject::create("CreatModel0");
    // A spot's name is the tier to place. "3" and "1" are used as they are, while "x" and "12"
    // name no tier and become tier 0.
    const std::pair<const char*, eng::Vec3> spots[] = {{"3", {2, 0, 0}}, {"x", {-2, 0, 0}}, {"12", {0, 0, 2}}, {"1", {0, 0, -2}}};
    for (const auto& [name, at] : spots) arena->CreatModel0.push_back(child(holder, name, at));
    arena->LevelBlockInit();

    const std::vector<BlockCtrl*> cubes = inPlay();
    // Four, one per spot: the cube dealt to the launcher is not under BlockContent.
    ASSERT_EQ(cubes.size(), 4u);
    const int tiers[] = {3, 0, 0, 1};
    for (size_t i = 0; i < cubes.size(); ++i) {
        EXPECT_EQ(static_cast<int>(cubes[i]->Tier()), tiers[i]);
        // The spots are read after the turn, so this holds whatever yaw was drawn. No frame has
        // run, so the field has not moved the cubes yet.
        EXPECT_EQ(cubes[i]->transform()->position(), arena->CreatModel0[i]->transform()->position());
        EXPECT_FLOAT_EQ(cubes[i]->_Magent->MagnetForce, BlockCtrl::kFieldStrength);
        EXPECT_TRUE(cubes[i]->_Magent->CanBeabsorb);
        EXPECT_FALSE(cubes[i]->isPut);
        EXPECT_FALSE(cubes[i]->blockrigidbody->isKinematic());
    }
    // Levels 7 to 9 turn the layout by a whole number of degrees.
    const float yaw = holder->transform()->localEulerAngles().y;
    EXPECT_NEAR(yaw, std::round(yaw), 1e-2f);
    EXPECT_TRUE(eng::log::contains("does not name a tier", eng::log::Level::Warning));
}

TEST_F(Arena, EmptyingTheArenaReturnsEveryCubeAndForgetsTheLooks) {
    build(8);
    arena->LevelBlockInit();
    stepSeconds(0.7);
    place(2, {1, 0, 1});
    launch(3, {0, 0, -4});
    // Kept because ResetData clears bandBlock. The held cube is not in inPlay(), so its return has
    // to be checked on its own.
    eng::GameObject* held = arena->bandBlock.get();
    child(arena->popContent.get(), "Popup", {});
    GameManager::Instance->InGameAwardBox = 2;
    arena->ResetData();
    EXPECT_TRUE(inPlay().empty());
    EXPECT_FALSE(held->activeSelf());
    EXPECT_EQ(arena->bandBlock.get(), nullptr);
    EXPECT_FALSE(arena->haveBlockInHolder);
    EXPECT_TRUE(arena->BlockTypeMat.empty());
    EXPECT_TRUE(arena->LevelTxt2dList.empty());
    EXPECT_TRUE(arena->LevelTypeNubStr.empty());
    EXPECT_EQ(arena->popContent->transform()->childCount(), 0);
    EXPECT_EQ(GameManager::Instance->InGameAwardBox, 0);
}

}  // namespace
}  // namespace arenatest
