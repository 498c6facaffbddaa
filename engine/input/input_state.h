// Internal state of the input system, shared by its source files.
#pragma once

#include <array>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/input/script.h"
#include "engine/scene/object.h"

namespace eng {
class Runtime;
}

namespace eng::input::detail {

struct RawEvent {
    enum Kind { Down, Move, Up, KeyChange, ReleaseAll };
    Kind kind;
    int id;
    Vec2 position;
    bool mouse;
    Key key = Key::Left;
    bool pressed = false;
};

struct Track {
    int id = 0;
    bool mouse = false;
    bool held = false;
    bool changedThisFrame = false;  // went down or up this frame
    bool endedThisFrame = false;
    Vec2 position, pressPosition, frameDelta;
    TouchPhase phase = TouchPhase::Began;
    Ref<GameObject> entered, pressed;
    bool dragging = false;
};

struct KeyState {
    bool held = false, down = false, up = false;
};

struct State {
    Runtime* installedOn = nullptr;
    std::vector<RawEvent> queue;
    std::vector<ScriptEvent> script;
    std::vector<Track> tracks;  // in press order
    std::vector<int> ignored;   // fingers refused while multi-touch is off
    std::vector<Touch> touches;
    PointerState primary;
    bool multiTouch = true;
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyChanged{};
    Vec3 accel{0, 0, -1};
    Picker picker;
    Blocker blocker;
    float dragThreshold = 10.0f;
};

State& state();
void beginFrame();

// Object events (pointer_events.cpp).
void deliverDown(Track& t);
void deliverMove(Track& t, Vec2 delta);
void deliverUp(Track& t, Vec2 delta);

}  // namespace eng::input::detail
