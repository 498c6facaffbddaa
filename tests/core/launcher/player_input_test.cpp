/*
 * Checks that PlayerInput, placed on the launch surface, remembers the last drag point and on
 * release runs its callback before resetting that point to zero.
 */
#include "core/launcher/player_input.h"
#include "core/launcher/launch_surface_fixture.h"

namespace {

using launchertest::LaunchSurfaceTest;

class PlayerInputTest : public LaunchSurfaceTest {
protected:
    void SetUp() override {
        LaunchSurfaceTest::SetUp();
        input = rotate->gameObject()->addComponent<PlayerInput>();
    }
    PlayerInput* input = nullptr;
};

TEST_F(PlayerInputTest, ADragIsRememberedAndTheReleaseRunsTheActionThenForgetsIt) {
    int released = 0;
    // Starts at a point that is neither the pointer nor the cleared value, so a callback that did
    // not run, or ran too late, shows up.
    eng::Vec2 seenAtRelease{-1, -1};
    input->SetTouchUpCallBack([&] {
        ++released;
        seenAtRelease = input->LastPoint;
    });
    press();
    drag(15);  // past the drag threshold
    drag(15);
    EXPECT_EQ(input->LastPoint, pointer);
    lift();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(seenAtRelease, pointer) << "the action runs before the point is cleared";
    EXPECT_EQ(input->LastPoint, eng::Vec2{});
}

TEST_F(PlayerInputTest, WithoutAnActionTheReleaseOnlyClearsThePoint) {
    press();
    drag(15);
    drag(15);
    lift();
    EXPECT_EQ(input->LastPoint, eng::Vec2{});
}

}  // namespace
