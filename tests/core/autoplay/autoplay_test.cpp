/*
 * Lets the autoplay bot play in the real main scene and judges it by what comes out of the game.
 * One test places a matching cube off the launcher's axis, records aim and turning at the first
 * release, then waits for the launch and the merge. The other lets the bot play until the saved
 * level changes and balances its shots against launches and bombs. The scene, and any listeners,
 * must be in place before the bot is installed, or an early release could be missed.
 */
#include <cmath>

#include "core/autoplay/autoplay_bot.h"
#include "core/props/prop_manager.h"
#include "framework/pools/multi_object_pool.h"
#include "core/launcher/main_scene_fixture.h"

namespace {

using launchertest::MainSceneTest;

class Autoplay : public MainSceneTest {
protected:
    // A settled tier-1 cube off the launcher's axis, away from the opening pile.
    eng::GameObject* placeSettledCube(eng::Vec3 at) {
        eng::GameObject* cube = BlockManager::TakeBlock(PoolType::Level_1);
        cube->transform()->setParent(arena()->BlockContent->transform(), true);
        cube->transform()->setPosition(at);
        auto* ctrl = cube->getComponent<BlockCtrl>();
        ctrl->ResetData();
        ctrl->FreeMagent();
        // Set after ResetData, so the reset cannot undo it; the cube then counts as having already
        // had its first contact.
        ctrl->isFistCollision = true;
        return cube;
    }
    // Degrees between the launcher's flight line and the line to p.
    float aimError(eng::Vec3 p) const {
        const eng::Vec3 hold = launcher()->BlockSetPoint->transform()->position();
        eng::Vec3 flight = launcher()->BlockTarget->transform()->position() - hold;
        eng::Vec3 wanted = p - hold;
        // Height is dropped, so only the heading over the ground counts.
        flight.y = wanted.y = 0;
        const float c = eng::Vec3::dot(flight.normalized(), wanted.normalized());
        // Rounding can push the dot product of two unit vectors just past 1, where acos returns
        // NaN; the clamp turns that into 0 degrees.
        return std::acos(std::clamp(c, -1.0f, 1.0f)) * eng::kRad2Deg;
    }
};

TEST_F(Autoplay, TheBotAimsAtTheSettledCubeOfItsTierAndReleasesOnceStill) {
    build(4);  // every launched cube is tier 1
    eng::GameObject* mate = placeSettledCube({-3.5f, 0.5f, -2.5f});
    const float offAxis = aimError(mate->transform()->position());
    ASSERT_GT(offAxis, 20.0f) << "the launcher has to turn";

    // A negative value means no release yet, so only the first one is recorded. It would also pass
    // the 1.5 degree limit, which is why the launch count is asserted first.
    float errorAtRelease = -1;
    float turnAtRelease = 0;
    VornEvents::GlobalEvent::Addlistener<>(VornEvents::GlobalEvents::PLAYER_TOUCHUP, this, "aim", [&] {
        if (errorAtRelease < 0) {
            errorAtRelease = aimError(mate->transform()->position());
            turnAtRelease = surface()->angle;
        }
    });
    int merges = 0;
    VornEvents::GlobalEvent::Addlistener<eng::Vec3>(VornEvents::GlobalEvents::NEWBLOCKVIDEO, this, "merge",
                                                    [&](const eng::Vec3&) { ++merges; });
    autoplay::AutoplayBot::Install();
    while (launches == 0 && eng::Time::time() < 6.0) step();
    ASSERT_EQ(launches, 1);
    EXPECT_LT(errorAtRelease, 1.5f);
    // The limit allows an angle of up to about 0.046 at release, as 1 / (1.8 × 12) ≈ 0.046.
    EXPECT_LT(std::fabs(turnAtRelease) * 1.8f * 12.0f, 1.0f) << "the launcher had (nearly) stopped turning";

    while (merges == 0 && eng::Time::time() < 8.0) step();
    EXPECT_GE(merges, 1) << "the launched cube met its mate";
    EXPECT_FALSE(mate->activeSelf()) << "the mate merged away into its pool";
}

TEST_F(Autoplay, TheBotWinsTheFirstLevelAndEveryReleaseLaunchesACube) {
    build(4);
    autoplay::BotSettings noMiniGames;
    noMiniGames.minigameEvery = 0;  // this scene has no advertising network to answer a roll's video
    autoplay::AutoplayBot::Install(noMiniGames);
    while (GameSave::Data().Level == 4 && eng::Time::time() < 120.0) step();
    EXPECT_EQ(GameSave::Data().Level, 5);
    EXPECT_GE(autoplay::AutoplayBot::Shots(), 3);
    // Each release must end as a launched cube or a used bomb: five shots could be four launches
    // and one bomb. A release that did neither would break the balance.
    EXPECT_EQ(launches + PropManager::Used().bombs, autoplay::AutoplayBot::Shots())
        << "no release fell inside a presentation";
    EXPECT_EQ(eng::log::errorCount(), 0);
}

}  // namespace
