// Scripted input for --script, tests and demos: one event per line at a time
// of game time in seconds, screen pixels with the origin bottom-left.
//
//   # comment
//   0.50 down 270 300        pointer down (optional fifth field: pointer id)
//   0.60 move 300 300
//   0.90 up 300 300
//   1.00 key left down       arrow keys and space/escape: down or up
//   2.00 accel 0.2 -1 0      accelerometer in g
//
// Each event is applied at the start of the first frame whose game time has
// reached it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/input.h"

namespace eng::input {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key, Accel };
    double time = 0;
    Kind kind = Kind::Move;
    Vec2 position;
    int pointerId = 0;
    Key key = Key::Left;
    bool pressed = false;
    Vec3 accel;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ScriptParse {
    std::vector<ScriptEvent> events;  // in time order (stable for equal times)
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
    // "file:3: message" lines, for a command-line error.
    std::string errorText(std::string_view source) const;
};

ScriptParse parseScript(std::string_view text);
// The accelerometer as one text "X,Y,Z" in g (CUBEMERGE_ACCELERATION stands in for a
// device's): three numbers within the limits of a script's accel event, or false.
bool parseAcceleration(std::string_view text, Vec3& out);
// Reads and parses the file; when it is valid its events are queued (and the
// input system installed). Errors are logged with their line numbers.
ScriptParse loadScript(const std::string& path);
// Queues already parsed events.
void playScript(std::vector<ScriptEvent> events);
// Script events not yet applied.
size_t pendingScriptEvents();

}  // namespace eng::input
