/*
 * Builds a money tower with two stacks and checks how many models each one gets, when models are
 * added or kept, and how the tower sways. The fixture wires the controller by hand with a
 * template, two parents and a layout on each. InitCreat then fills the parents, and the tests
 * count the children or read their positions.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/tower/money_tower_ctrl.h"
#include "engine/base/log.h"
#include "engine/scene/templates.h"
#include "support/runtime_fixture.h"

namespace {

class MoneyTower : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        tower = eng::GameObject::create("MoneyTower")->addComponent<MoneyTowerCtrl>();
        // The models are bare objects, as only their number and place matter here.
        tower->moneyObj = eng::templates::add("object/TestMoney", [] { return eng::GameObject::create("Money"); });
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* parent = eng::GameObject::create(i == 0 ? "moneyPar_0" : "moneyPar_1");
            parent->transform()->setParent(tower->transform(), false);
            auto* layout = parent->addComponent<Bhv3DShapeLayout>();
            layout->towerInfo.bottomCount = 4;
            (i == 0 ? tower->moneyPar_0 : tower->moneyPar_1) = parent;
            (i == 0 ? tower->bhv3DShapeLayout_0 : tower->bhv3DShapeLayout_1) = layout;
        }
    }
    int stack(int i) const {
        return static_cast<int>((i == 0 ? tower->moneyPar_0 : tower->moneyPar_1)->transform()->children().size());
    }

    MoneyTowerCtrl* tower = nullptr;
};

TEST_F(MoneyTower, StacksSplitTheCountWithTheOddOneFirst) {
    struct Case {
        int count, first, second;
    };
    // The second stack gets half the count, rounded down, plus one. The first gets that half when
    // the count is even and two more when it is odd: 8 gives 4 and 5, 7 gives 3 + 2 = 5 and 4.
    for (Case c : {Case{7, 5, 4}, Case{8, 4, 5}, Case{1, 2, 1}, Case{0, 0, 1}, Case{24, 12, 13}}) {
        // InitCreat never removes models, so each case needs a new tower with empty stacks.
        SetUp();
        tower->InitCreat(c.count);
        EXPECT_EQ(stack(0), c.first) << c.count;
        EXPECT_EQ(stack(1), c.second) << c.count;
        EXPECT_EQ(tower->bhv3DShapeLayout_0->towerInfo.bottomCount, 4);
    }
}

TEST_F(MoneyTower, ModelsAlreadyThereStayAndAreLaidOutFirst) {
    eng::GameObject* kept = eng::GameObject::create("Kept");
    kept->transform()->setParent(tower->moneyPar_0->transform(), false);
    tower->InitCreat(8);
    // The kept model counts towards the four, so three are added.
    EXPECT_EQ(stack(0), 4);
    EXPECT_EQ(tower->moneyPar_0->transform()->children().front(), kept->transform());
    EXPECT_EQ(tower->bhv3DShapeLayout_0->_sortPosition.size(), 4u);
    EXPECT_EQ(kept->transform()->localPosition(), tower->bhv3DShapeLayout_0->_sortPosition[0]);
    // Built again for fewer: nothing is taken away.
    tower->InitCreat(2);
    EXPECT_EQ(stack(0), 4);
}

TEST_F(MoneyTower, FortyOrMoreStandOnBottomLayersOfThree) {
    tower->InitCreat(40);
    // The fixture set four, which a count of 24 leaves alone; 40 changes it to three.
    EXPECT_EQ(tower->bhv3DShapeLayout_0->towerInfo.bottomCount, 3);
    EXPECT_EQ(tower->bhv3DShapeLayout_1->towerInfo.bottomCount, 3);
    EXPECT_EQ(stack(0) + stack(1), 41);
}

TEST_F(MoneyTower, LevelBeginKeepsTheStacksAndANegativeCountBuildsNothing) {
    tower->InitCreat(6);
    const eng::Vec3 before = tower->moneyPar_1->transform()->children().back()->localPosition();
    for (int level : {1, 7, 40, 999}) tower->InitCreateTargetBlock(level);
    EXPECT_EQ(stack(0), 3);
    EXPECT_EQ(stack(1), 4);
    EXPECT_EQ(tower->moneyPar_1->transform()->children().back()->localPosition(), before);
    // A negative count is refused with an error and leaves the existing stacks as they were.
    tower->InitCreat(-3);
    EXPECT_EQ(stack(0), 3);
    EXPECT_TRUE(eng::log::contains("no stacks for a count of -3", eng::log::Level::Error));
}

TEST_F(MoneyTower, SwayTurnsOneWayThenTheOtherAndBack) {
    tower->DoAni();
    stepSeconds(0.5);
    EXPECT_NEAR(tower->transform()->localEulerAngles().y, 20.0f, 0.5f);
    stepSeconds(1.0 + 1.0);
    const float back = tower->transform()->localEulerAngles().y;
    // Angles are read as 0 to 360, so -20 arrives as 340 and is brought back below zero. The sway
    // is at +20 after 0.5 s, at -20 after 2.5 s and at rest after 4 s.
    EXPECT_NEAR(back > 180.0f ? back - 360.0f : back, -20.0f, 0.5f);
    stepSeconds(1.0 + 0.5);
    EXPECT_NEAR(tower->transform()->localEulerAngles().y, 0.0f, 0.01f);
}

}  // namespace
