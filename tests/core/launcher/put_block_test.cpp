/*
 * Plays the built main scene to check how a cube is presented at the launcher and when a release
 * launches it. build() starts the first presentation and notes its time, stepUntil() moves to a
 * moment counted from there, and tap() presses and lifts over two frames. A release counts only
 * after the presentation has ended, which haveBlockInHolder signals. A launch presents the next
 * cube at once and so changes bandBlock; tests that follow one cube keep their own pointer to it.
 */
#include <cmath>

#include "core/launcher/main_scene_fixture.h"

namespace {

using launchertest::MainSceneTest;

class Launcher : public MainSceneTest {};

// Reads x alone, which stands for the whole scale only while the axes are equal; the punch is
// measured separately on y.
float uniformScale(eng::GameObject* go) { return go->transform()->localScale().x; }

TEST_F(Launcher, APresentedCubeGrowsBackIsPunchedAndArrivesAfterTheWholeSequence) {
    build();
    eng::GameObject* cube = arena()->bandBlock.get();
    ASSERT_NE(cube, nullptr);
    EXPECT_NEAR(uniformScale(cube), 0.7f, 1e-4f);
    EXPECT_EQ(cube->transform()->parent(), launcher()->BlockTransferStation->transform());
    EXPECT_TRUE(cube->getComponent<BlockCtrl>()->target == launcher()->BlockTarget);

    stepUntil(0.1);
    // The tolerance is wide because the frame reached here may already lie slightly past 0.1 s,
    // when the growth has begun.
    EXPECT_NEAR(uniformScale(cube), 0.7f, 0.02f) << "the scale waits until 0.1 s";
    stepUntil(0.3);
    EXPECT_NEAR(uniformScale(cube), 1.0f, 1e-3f);
    EXPECT_FALSE(arena()->haveBlockInHolder);

    float furthest = 0;  // the punch moves the scale away from 1 between 0.38 s and 0.58 s
    // Samples each frame and keeps the largest deviation, since a single sample could catch the
    // scale just as it passes 1.
    while (eng::Time::time() + 1e-9 < presentedAt + 0.56) {
        step();
        furthest = std::max(furthest, std::fabs(cube->transform()->localScale().y - 1.0f));
        EXPECT_FALSE(arena()->haveBlockInHolder);
    }
    EXPECT_GT(furthest, 0.1f);

    stepUntil(PutBlock::kPresentSeconds);
    EXPECT_TRUE(arena()->haveBlockInHolder);
    const eng::Vec3 hold = launcher()->BlockSetPoint->transform()->position();
    EXPECT_LT(eng::Vec3::distance(cube->transform()->position(), hold), 1e-3f);
    EXPECT_NEAR(uniformScale(cube), 1.0f, 1e-3f);
    const eng::Vec3 e = cube->transform()->localEulerAngles();
    // The remainder maps angles near a full turn to near zero: 359.95 becomes -0.05.
    EXPECT_LT(std::fabs(std::remainder(e.x, 360.0f)), 0.1f) << "a full turn about x ends where it began";
}

TEST_F(Launcher, AReleaseDuringThePresentationLaunchesNothingAndOneAfterItLaunches) {
    build();
    eng::GameObject* first = arena()->bandBlock.get();
    stepUntil(0.3);
    tap();
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(arena()->bandBlock.get(), first);

    stepUntil(PutBlock::kPresentSeconds + 0.05);
    tap();
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(first->transform()->parent(), arena()->BlockContent->transform());
    EXPECT_TRUE(first->getComponent<BlockCtrl>()->IsActivtion);
    EXPECT_NE(arena()->bandBlock.get(), first) << "the next cube is presented at once";
}

TEST_F(Launcher, ReleasingTwiceQuicklyLaunchesOnceThenTheNextCubeAfterItArrives) {
    build();
    stepUntil(PutBlock::kPresentSeconds + 0.05);
    tap();
    const double launchedAt = eng::Time::time();
    tap();  // a few frames later, well within the next presentation
    // Guards the test: if the second release came after the next cube had arrived, a count of 1
    // would be wrong.
    EXPECT_LT(eng::Time::time() - launchedAt, PutBlock::kPresentSeconds);
    EXPECT_EQ(launches, 1);

    while (eng::Time::time() < launchedAt + PutBlock::kPresentSeconds + 0.05) step();
    EXPECT_TRUE(arena()->haveBlockInHolder);
    tap();
    EXPECT_EQ(launches, 2);
}

TEST_F(Launcher, OnlyAnActivePlayerTurnsReleasesIntoLaunches) {
    build();
    stepUntil(PutBlock::kPresentSeconds + 0.05);
    eng::GameObject* player = eng::GameObject::find("Player");
    ASSERT_NE(player, nullptr);
    player->setActive(false);
    tap();
    EXPECT_EQ(launches, 0);
    player->setActive(true);
    // The ignored release must not have used up the cube, so the same cube is still there to
    // launch.
    tap();
    EXPECT_EQ(launches, 1);
}

TEST_F(Launcher, ACubePutAwayMidPresentationIsNotPulledBackWhenTakenOutElsewhere) {
    build();
    eng::GameObject* cube = arena()->bandBlock.get();
    ASSERT_NE(cube, nullptr);
    const PoolType tier = cube->getComponent<BlockCtrl>()->Tier();
    stepUntil(0.2);
    ASSERT_LT(uniformScale(cube), 0.99f) << "still growing back at 0.2 s";
    arena()->ResetData();  // as a restart within the presentation does
    ASSERT_FALSE(cube->activeSelf());
    EXPECT_FALSE(eng::tween::isTweening(cube->transform()));
    EXPECT_NEAR(uniformScale(cube), 1.0f, 1e-5f) << "back in the pool at the template's scale";

    // The opening layout takes it out again and sets it down away from the launcher.
    eng::GameObject* again = nullptr;
    // The pool may hold other cubes of this tier, so up to 16 are taken until the same object
    // comes out again.
    for (int i = 0; i < 16 && again != cube; ++i) again = BlockManager::TakeBlock(tier);
    ASSERT_EQ(again, cube);
    const eng::Vec3 spot{2.0f, 0.0f, 1.0f};
    cube->transform()->setParent(arena()->BlockContent->transform(), true);
    cube->transform()->setPosition(spot);
    cube->getComponent<BlockCtrl>()->ResetData();
    cube->getComponent<BlockCtrl>()->Standing();  // held still: only a tween could move it

    // Runs 0.4 s past the moment the first presentation would have ended, so a surviving tween or
    // a delayed arrival would show.
    stepUntil(0.2 + PutBlock::kPresentSeconds + 0.2);
    EXPECT_LT(eng::Vec3::distance(cube->transform()->position(), spot), 1e-4f);
    EXPECT_NEAR(uniformScale(cube), 1.0f, 1e-5f);
    EXPECT_FALSE(arena()->haveBlockInHolder) << "the put-away presentation never arrives";
}

}  // namespace
