/*
 * Plays the bomb from its HUD button to its blast. A press spends one from stock and sends the
 * bomb to the launcher, HaveBoomIn turns true when it arrives, and PutFiller lets it go. After
 * that its fuse or the first cube it touches ends it, with one blast either way. The tests work
 * through the BlockManager singleton in simulated time, so a release counts only once the bomb has
 * arrived.
 */
#include <gtest/gtest.h>

#include "props_fixture.h"

namespace {

using propstest::PropsTest;

class Bomb : public PropsTest {
protected:
    // A bomb put into the launcher from stock, through the HUD button, and arrived.
    PropBlock* pressBomb() {
        // Stock is set to exactly 1, so the press has one to spend and leaves 0.
        record().BoomNub = 1;
        press(hudButton("BoomBtn")->getComponent<eng::ui::PushButton>());
        EXPECT_TRUE(stepUntil([] { return BlockManager::Instance->HaveBoomIn; }, 2.0));
        eng::GameObject* go = BlockManager::Instance->BandProp.get();
        return go ? go->getComponent<PropBlock>() : nullptr;
    }
    static void release() { BlockManager::Instance->PutFiller(); }
};

TEST_F(Bomb, HeldItWaitsThenItsFuseGoesOffTwoSecondsAfterTheLaunch) {
    buildEmpty();
    PropBlock* bomb = pressBomb();
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(bomb->rigbody->isKinematic());
    // Longer than the two-second fuse, so a fuse lit on arrival would show here.
    stepSeconds(3.0);
    EXPECT_TRUE(blasts().empty()) << "no fuse while it is held";
    EXPECT_EQ(record().BoomNub, 0);
    // The Ref turns false once the object is destroyed; the plain bomb pointer would then dangle.
    eng::Ref<eng::GameObject> ref = bomb->gameObject();
    release();
    EXPECT_FALSE(BlockManager::Instance->HaveBoomIn);
    EXPECT_FALSE(bomb->rigbody->isKinematic());
    // 1.9 s and then 2.1 s after the launch lie on either side of the 2 s fuse.
    stepSeconds(1.9);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(blasts().empty());
    stepSeconds(0.2);
    EXPECT_FALSE(ref) << "gone at its fuse";
    EXPECT_EQ(blasts().size(), 1u);
}

TEST_F(Bomb, ItFliesAlongTheAimAndTheCubeItHitsGoesBackToItsPool) {
    buildEmpty();
    // Straight along the aim, 4 ahead of the launcher.
    eng::Transform* aim = BlockManager::Instance->transform();
    const eng::Vec3 hold = BlockManager::Instance->_publock->BlockSetPoint->transform()->position();
    eng::Vec3 forward = aim->forward();
    forward.y = 0;
    // Taking off hold.y puts the cubes on the floor. The second stands 1.6 to the side, out of the
    // bomb's way.
    BlockCtrl* hit = place(3, hold + forward.normalized() * 4.0f - eng::Vec3{0, hold.y, 0});
    BlockCtrl* other = place(5, hold + forward.normalized() * 4.0f + eng::Vec3{1.6f, -hold.y, 0});
    stepSeconds(0.3);
    PropBlock* bomb = pressBomb();
    ASSERT_TRUE(bomb);
    eng::Ref<eng::GameObject> ref = bomb->gameObject();
    eng::audio::clearRecording();
    release();
    // The limit of 1 s is shorter than the fuse, so the bomb can only have ended by hitting
    // something.
    ASSERT_TRUE(stepUntil([&] { return !ref; }, 1.0)) << "the bomb never hit";
    EXPECT_FALSE(hit->gameObject()->activeSelf()) << "the cube it hit is back in its pool";
    EXPECT_TRUE(other->gameObject()->activeSelf());
    EXPECT_EQ(blasts().size(), 1u);
    EXPECT_EQ(eng::audio::recordedPlays("bomb"), 1);
}

TEST_F(Bomb, AReleaseWhileTheBombIsStillComingLaunchesNothing) {
    buildEmpty();
    record().BoomNub = 1;
    press(hudButton("BoomBtn")->getComponent<eng::ui::PushButton>());
    ASSERT_TRUE(BlockManager::Instance->BandProp);
    ASSERT_FALSE(BlockManager::Instance->HaveBoomIn);
    const int launched = static_cast<int>(cubesInPlay().size());
    release();
    step();
    EXPECT_EQ(static_cast<int>(cubesInPlay().size()), launched) << "the hidden cube stays in the launcher";
    EXPECT_TRUE(BlockManager::Instance->BandProp);
    EXPECT_TRUE(stepUntil([] { return BlockManager::Instance->HaveBoomIn; }, 2.0));
}

TEST_F(Bomb, ItActsOnceThoughTwoCubesTouchItInOneStep) {
    buildEmpty();
    PropBlock* bomb = pressBomb();
    ASSERT_TRUE(bomb);
    BlockCtrl* a = place(1, {2.0f, 0.0f, 0.0f});
    BlockCtrl* b = place(4, {-2.0f, 0.0f, 0.0f});
    release();
    eng::Collision first;
    first.gameObject = a->gameObject();
    eng::Collision second;
    second.gameObject = b->gameObject();
    // Both touches are delivered by hand with no step between them, so the second finds the bomb
    // still existing and must be refused by its own state.
    bomb->onContactBegin(first);
    bomb->onContactBegin(second);
    step();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf()) << "spent by the first touch";
    EXPECT_EQ(blasts().size(), 1u);
}

TEST_F(Bomb, TheButtonDoesNothingWithABombInTheLauncher) {
    buildEmpty();
    ASSERT_TRUE(pressBomb());
    // With 3 in stock the press is not refused for want of bombs, and an unchanged 3 shows that
    // none was spent.
    record().BoomNub = 3;
    press(hudButton("BoomBtn")->getComponent<eng::ui::PushButton>());
    EXPECT_EQ(record().BoomNub, 3);
    EXPECT_EQ(eng::findObjectsOfType<PropBlock>().size(), 1u);
}

}  // namespace
