// The cube in the launcher takes part in no contact: a pile pressed against
// the launcher, or a cube coming back from beyond it, used to merge with it
// (or blow it up) and leave the launcher empty for good, since a new cube is
// only dealt after a launch.
#include "core/arena/arena_fixture.h"

namespace arenatest {
namespace {

class HeldCube : public ArenaTest {
protected:
    // The first cube presented and arrived in the launcher.
    BlockCtrl* present() {
        arena->FillingBlock();
        EXPECT_TRUE(stepUntil([&] { return arena->haveBlockInHolder; }, 1.0));
        return BlockCtrl::Of(arena->bandBlock.get());
    }
};

struct Touch {
    const char* name;
    bool black;      // both cubes black: a pair that would blow up
    bool returning;  // from beyond the launcher, drawn back by the field; else flung at it
};
void PrintTo(const Touch& t, std::ostream* os) { *os << t.name; }

class HeldCubeTouched : public HeldCube, public ::testing::WithParamInterface<Touch> {};

TEST_P(HeldCubeTouched, StaysHeldAndLaunchesAfterwards) {
    const Touch c = GetParam();
    build(4);
    BlockCtrl* held = present();
    ASSERT_NE(held, nullptr);
    if (c.black) {
        held->isBlack = true;
        held->ToyChange();
    }
    const eng::Vec3 hold = launcher->BlockSetPoint->transform()->position();
    BlockCtrl* other = nullptr;
    if (c.returning) {
        other = place(static_cast<int>(held->Tier()), hold + eng::Vec3{0.0f, 0.0f, -1.6f}, c.black);
    } else {
        other = launch(static_cast<int>(held->Tier()), hold + eng::Vec3{0.0f, 0.0f, 2.5f});
        if (c.black) {
            other->isBlack = true;
            other->ToyChange();
        }
        eng::GameObject* aim = eng::GameObject::create("AtTheLauncher");
        aim->transform()->setPosition(hold + eng::Vec3{0.0f, 0.5f, 0.0f});
        other->target = aim;
    }
    ASSERT_NE(other, nullptr);

    bool touched = false;
    for (int i = 0; i < 90 && !touched; ++i) {
        step();
        eng::Vec3 d = other->transform()->position() - hold;
        d.y = 0;
        touched = d.magnitude() < 1.15f;
    }
    ASSERT_TRUE(touched) << "the other cube never reached the launcher";
    stepSeconds(0.5);

    EXPECT_TRUE(events.videos.empty()) << "nothing merged";
    EXPECT_TRUE(events.booms.empty()) << "nothing blew up";
    EXPECT_TRUE(held->gameObject()->activeSelf());
    EXPECT_EQ(arena->bandBlock.get(), held->gameObject());
    EXPECT_TRUE(arena->haveBlockInHolder);
    EXPECT_TRUE(held->IsHeld());
    EXPECT_TRUE(other->gameObject()->activeSelf()) << "the other cube is still in play";

    arena->PutFiller();
    EXPECT_EQ(held->transform()->parent(), content->transform()) << "launched into the arena";
    EXPECT_FALSE(held->IsHeld());
    EXPECT_NE(arena->bandBlock.get(), held->gameObject()) << "the next cube is dealt";
    EXPECT_TRUE(stepUntil([&] { return arena->haveBlockInHolder; }, 1.0));
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldCubeTouched,
                         ::testing::Values(Touch{"EqualFlungAtIt", false, false},
                                           Touch{"EqualComingBack", false, true},
                                           Touch{"BlackPairComingBack", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Launched, the same cube merges as any other.
TEST_F(HeldCube, OnceLaunchedItMergesAgain) {
    build(4);
    BlockCtrl* held = present();
    ASSERT_NE(held, nullptr);
    place(static_cast<int>(held->Tier()), {0.0f, 0.0f, 0.0f});
    arena->PutFiller();
    EXPECT_TRUE(stepUntil([&] { return !events.videos.empty(); }, 1.5));
}

}  // namespace
}  // namespace arenatest
