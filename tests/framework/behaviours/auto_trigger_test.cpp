/*
 * Runs a per-frame flag store through whole engine frames: a name set on the trigger reads true
 * until the current or next frame ends, then false. Setter sets and reads it from inside a
 * component update, while the other tests call the trigger directly between steps. Setter needs
 * its trigger pointer before the first step.
 */
#include "framework/behaviours/auto_trigger.h"

#include <memory>

#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using VornUtils::AutoTrigger;

namespace {

// Sets a trigger during its update and records what it reads.
struct Setter : eng::Component {
    AutoTrigger* trigger = nullptr;
    const char* setOnFrame[3] = {nullptr, nullptr, nullptr};
    int frame = 0;
    bool sawThisFrame[3] = {false, false, false};
    void onUpdate() override {
        // A null entry sets nothing in that frame. The set precedes the read, so a name must be
        // visible within the update that set it.
        if (frame < 3 && setOnFrame[frame]) trigger->SetTrigger(setOnFrame[frame]);
        if (frame < 3) sawThisFrame[frame] = trigger->GetTrigger("jump");
        ++frame;
    }
};

class AutoTriggerTest : public cmtest::RuntimeTest {};

TEST_F(AutoTriggerTest, ANameClearsAtTheEndOfEachFrameItWasSetIn) {
    eng::GameObject* go = eng::GameObject::create("Host");
    auto* setter = go->addComponent<Setter>();
    AutoTrigger trigger(go);
    setter->trigger = &trigger;
    setter->setOnFrame[0] = "jump";
    setter->setOnFrame[2] = "jump";
    step();
    EXPECT_TRUE(setter->sawThisFrame[0]);
    EXPECT_FALSE(trigger.GetTrigger("jump"));
    step();
    EXPECT_FALSE(setter->sawThisFrame[1]);
    step();  // set again two frames later: clears again
    EXPECT_TRUE(setter->sawThisFrame[2]);
    EXPECT_FALSE(trigger.GetTrigger("jump"));
}

TEST_F(AutoTriggerTest, NamesSetBetweenFramesLastUntilTheNextFrameEnds) {
    eng::GameObject* go = eng::GameObject::create("Host");
    AutoTrigger trigger(go);
    trigger.SetTrigger("a");
    trigger.SetTrigger("a");
    trigger.SetTrigger("b");
    // Setting "a" again adds no second entry: three calls leave two names.
    EXPECT_EQ(trigger._boolCaches->size(), 2u);
    EXPECT_TRUE(trigger.GetTrigger("b"));
    step();
    EXPECT_FALSE(trigger.GetTrigger("a"));
    EXPECT_FALSE(trigger.GetTrigger("b"));
    trigger.SetTrigger("a");
    step();
    EXPECT_FALSE(trigger.GetTrigger("a"));
}

TEST_F(AutoTriggerTest, DestroyingTheTriggerBeforeTheFrameEndsIsSafe) {
    eng::GameObject* go = eng::GameObject::create("Host");
    auto trigger = std::make_unique<AutoTrigger>(go);
    trigger->SetTrigger("a");
    trigger.reset();
    // Frames pass after the trigger is gone, so a clear still queued by SetTrigger would get its
    // chance to run.
    step(2);
    SUCCEED();
}

}  // namespace
