/*
 * Feeds InputPhoneVibrate two x accelerations a frame apart and checks that its callback fires
 * only when the second exceeds the first by more than 1.
 */
#include <gtest/gtest.h>

#include "core/launcher/input_phone_vibrate.h"
#include "engine/input/input.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

namespace {

class PhoneVibrate : public cmtest::RuntimeTest {};

TEST_F(PhoneVibrate, OnlyARiseAboveTheThresholdBetweenTwoFramesFires) {
    struct Case {
        float from, to;
        bool fires;
    };
    const Case cases[] = {
        {0.2f, 1.3f, true},   // rise of 1.1
        {1.3f, 0.2f, false},  // falls never fire
        {0.0f, 1.0f, false},  // exactly the threshold
        {-0.5f, 0.6f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        eng::GameObject* go = eng::GameObject::create("Shake");
        auto* shake = go->addComponent<InputPhoneVibrate>();
        int fired = 0;
        shake->OnPhoneVibrate = [&] { ++fired; };
        eng::input::setAcceleration({c.from, 0, -1});
        // With old_x equal to the current reading, the first frame sees no change and must not
        // fire.
        shake->old_x = c.from;  // as if the previous frame had read it
        step();
        EXPECT_EQ(fired, 0);
        eng::input::setAcceleration({c.to, 0, -1});
        step();
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        EXPECT_FLOAT_EQ(shake->currentDistance, c.to - c.from);
        EXPECT_FLOAT_EQ(shake->old_x, c.to);
        // The callback holds a reference to this iteration's counter, so the object is destroyed
        // and a frame run while the counter still exists.
        eng::destroy(go);
        step();
    }
}

}  // namespace
