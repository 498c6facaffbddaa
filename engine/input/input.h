// Player input: one pointer that unifies mouse and touch, touches, arrow keys
// and an accelerometer. Every source (the window, tests, the scripted input of
// --script, the autoplay bot) queues events that are applied at the start of
// the next frame (Phase::BeginFrame), so game code reads one consistent state
// for the whole frame.
//
// Screen positions are pixels with the origin bottom-left. The pointer also
// delivers enter/down/up/click/drag events to the 3D object under it (see
// pointer_events.h): on a touch screen a pointer enters an object when the
// finger comes down and exits when it is lifted, and a mouse press and release
// act the same way.
#pragma once

#include <string_view>

#include "engine/base/math.h"

namespace eng::input {

constexpr int kMousePointerId = -1;

struct PointerState {
    int pointerId = kMousePointerId;  // the primary pointer: the mouse or the first finger down
    Vec2 position;                    // screen pixels, origin bottom-left
    Vec2 delta;                       // movement this frame
    Vec2 pressPosition;               // where the current (or last) press began
    bool held = false;                // primary button or first finger down now
    bool down = false;                // went down this frame
    bool up = false;                  // went up this frame
    bool isTouch = false;
};

const PointerState& pointer();
inline bool pointerHeld() { return pointer().held; }
inline bool pointerDown() { return pointer().down; }
inline bool pointerUp() { return pointer().up; }
// Pointer movement this frame in pixels × 0.1 ("Mouse X" / "Mouse Y").
float axisMouseX();
float axisMouseY();
// "Mouse X", "Mouse Y", "Horizontal" and "Vertical" (arrow keys, -1 … 1); 0 for other names.
float getAxis(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};
// Fingers on the screen this frame (ended ones for the frame they lifted).
int touchCount();
Touch touch(int index);
// Off: only the first finger counts, further fingers are ignored until it lifts.
void setMultiTouchEnabled(bool enabled);
bool multiTouchEnabled();

enum class Key { Left, Right, Up, Down, Space, Escape, Count };
bool keyHeld(Key k);
bool keyDown(Key k);  // pressed this frame
bool keyUp(Key k);    // released this frame

// Device acceleration in g (desktop: set by a setting, a script or code).
Vec3 acceleration();
void setAcceleration(Vec3 a);

// ---- sources: queued, applied at the start of the next frame ----
// A finger-like pointer (tests, scripts, the bot); id 0 unless several are used.
void injectPointerDown(Vec2 screenPos, int pointerId = 0);
void injectPointerMove(Vec2 screenPos, int pointerId = 0);
void injectPointerUp(Vec2 screenPos, int pointerId = 0);
// Mouse events from the window (primary button only).
void injectMouseButton(bool pressed, Vec2 screenPos);
void injectMouseMove(Vec2 screenPos);
// Touch events from the window; fingerId as the platform numbers fingers.
void injectFinger(TouchPhase phase, int fingerId, Vec2 screenPos);
void injectKey(Key k, bool pressed);
// Drops every pointer and key held (focus lost): ups are delivered next frame.
void releaseAll();

// Adds the BeginFrame system to the current runtime (every inject does it).
void install();

}  // namespace eng::input
