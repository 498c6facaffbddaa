/*
 * Follows the flying toy and its award box. A ten-second timer or a combo launches the toy, the
 * box drops from it in mid-flight, lands and stays, and the first freshly launched cube to touch
 * it opens it. InGameAwardBox counts the boxes in play and keeps a combo from adding a second.
 * Most checks come in pairs just before and just after a moment in simulated time.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "props_fixture.h"

namespace {

using propstest::PropsTest;

class Toy : public PropsTest {
protected:
    // Toys are known only by the start of their name among the prop manager's children; with
    // another name they would be counted as none.
    static std::vector<eng::GameObject*> toys() {
        std::vector<eng::GameObject*> out;
        for (eng::Transform* t : PropManager::Instance->transform()->children())
            if (t->gameObject()->name().starts_with("AirPlane")) out.push_back(t->gameObject());
        return out;
    }
    static int boxesInPlay() { return GameManager::Instance->InGameAwardBox; }
    // A box dropped on the aim, `ahead` in front of the launcher.
    static AwardBox* boxOnTheAim(float ahead) {
        AwardBox* box = droppedBox();
        const eng::Vec3 hold = BlockManager::Instance->_publock->BlockSetPoint->transform()->position();
        eng::Vec3 forward = BlockManager::Instance->transform()->forward();
        forward.y = 0;
        // The box starts 1 above the floor and falls onto the line a launched cube will follow.
        box->transform()->setPosition(eng::Vec3{hold.x, 1.0f, hold.z} + forward.normalized() * ahead);
        return box;
    }
};

TEST_F(Toy, ALevelBeginStartsTenSecondsAndASecondBeginStartsThemAgain) {
    // Built directly, because buildEmpty would stop the timer this test is about.
    build(6, /*flyingToy=*/true);
    EXPECT_TRUE(PropManager::Instance->IsFlyTimerRunning());
    stepSeconds(6.0);
    PropManager::Instance->StartFlyTimer();  // the next level begins
    stepSeconds(5.0);
    EXPECT_TRUE(toys().empty()) << "11 s after the first begin, 5 after the second";
    EXPECT_EQ(boxesInPlay(), 0);
    // 10.1 s after the second begin, just past the ten seconds.
    stepSeconds(5.1);
    ASSERT_EQ(toys().size(), 1u);
    EXPECT_EQ(boxesInPlay(), 1);
}

TEST_F(Toy, ItCrossesInThreeSecondsAndItsBoxFallsToTheFloorAndStays) {
    buildEmpty();
    PropManager::Instance->CreatFlyToy();
    ASSERT_EQ(toys().size(), 1u);
    // The toy is destroyed during the test, so a Ref watches it. The box leaves the toy before
    // that, so a plain pointer to it stays good.
    eng::Ref<eng::GameObject> toy = toys().front();
    AwardBox* box = toy->getComponentsInChildren<AwardBox>().front();
    const eng::Vec3 start = toy->transform()->position();
    EXPECT_GT(std::abs(start.x), 8.0f) << "from one side";
    // The checks fall at 1.45, 2.55 and 3.05 s, around the drop between 1.5 and 2.5 s and the end
    // of the flight at 3 s.
    stepSeconds(1.45);
    EXPECT_EQ(box->transform()->parent(), toy->transform()) << "not dropped before 1.5 s";
    stepSeconds(1.1);
    EXPECT_NE(box->transform()->parent(), toy->transform()) << "dropped by 2.5 s";
    stepSeconds(0.5);
    EXPECT_FALSE(toy) << "gone at the end of its flight";
    ASSERT_TRUE(stepUntil([box] { return box->_dirty; }, 3.0)) << "it never landed";
    EXPECT_EQ(box->transform()->parent(), PropManager::Instance->PropGameRoot->transform());
    stepSeconds(2.0);
    EXPECT_LT(box->transform()->position().y, 0.6f);
    EXPECT_EQ(box->magnet->MagneticPole, Magnet::Pole::South);
}

TEST_F(Toy, OnlyAFreshlyLaunchedCubeOpensTheBoxAndOnlyOnce) {
    buildEmpty();
    GameManager::Instance->InGameAwardBox = 1;
    AwardBox* box = boxOnTheAim(3.5f);
    eng::Ref<eng::GameObject> ref = box->gameObject();
    ASSERT_TRUE(stepUntil([box] { return box->_dirty; }, 3.0));
    // A cube that has touched another rolls into it: nothing.
    BlockCtrl* settled = place(2, box->transform()->position() + eng::Vec3{1.2f, 0.0f, 0.0f});
    settled->isFistCollision = true;
    // At a speed of 3 the gap of 1.2 takes about 0.4 s if nothing slows the cube, so it can reach
    // the box within the second that follows.
    settled->blockrigidbody->setVelocity({-3.0f, 0.0f, 0.0f});
    stepSeconds(1.0);
    EXPECT_FALSE(box->open_dirty);

    eng::log::clearCaptured();
    BlockManager::Instance->PutFiller();  // the held cube flies along the aim
    ASSERT_TRUE(stepUntil([box] { return box->open_dirty; }, 2.0)) << "the launched cube never opened it";
    // Opening pauses the game, yet the box's own 1.3 s run on: it is there after 1.2 s and gone
    // after 1.4 s.
    EXPECT_TRUE(GameRoot::IsGamePaused);
    EXPECT_TRUE(box->rigidbody->isKinematic());
    stepSeconds(1.2);
    EXPECT_TRUE(ref) << "still there until 1.3 s";
    stepSeconds(0.2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(boxesInPlay(), 0);
    EXPECT_EQ(PropManager::Used().boxesOpened, 1);
}

TEST_F(Toy, AComboOfThreeMayPutABoxInPlayButNeverASecond) {
    buildEmpty();
    PropManager& props = *PropManager::Instance;
    // 100 makes the draw certain, so the size of the combo alone decides.
    props.CreatAwardBoxProb = 100;
    props.DetecitonCanCreatBoom({}, 2);
    EXPECT_EQ(boxesInPlay(), 0);
    props.DetecitonCanCreatBoom({}, 3);
    // No step has passed since the call, so the box is counted at once and not when it drops.
    EXPECT_EQ(boxesInPlay(), 1);
    props.DetecitonCanCreatBoom({}, 7);
    EXPECT_EQ(boxesInPlay(), 1);
    // With the counter back at 0, only the probability of -1 is left to refuse the box.
    GameManager::Instance->InGameAwardBox = 0;
    props.CreatAwardBoxProb = -1;
    props.DetecitonCanCreatBoom({}, 5);
    EXPECT_EQ(boxesInPlay(), 0);
}

}  // namespace
