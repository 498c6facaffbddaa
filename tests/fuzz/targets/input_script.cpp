#include <cmath>

#include "engine/input/script.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {
namespace {

bool finiteWithin(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

}  // namespace

int inputScript(const std::uint8_t* data, std::size_t size) {
    using eng::input::ScriptEvent;
    const eng::input::ScriptParse r = eng::input::parseScript(text(data, size));
    double last = 0;
    for (const ScriptEvent& e : r.events) {
        CM_FUZZ_CHECK(std::isfinite(e.time) && e.time >= 0 && e.time <= 86400);
        CM_FUZZ_CHECK(e.time >= last);
        last = e.time;
        CM_FUZZ_CHECK(finiteWithin(e.position.x, 1e6f) && finiteWithin(e.position.y, 1e6f));
        CM_FUZZ_CHECK(finiteWithin(e.accel.x, 100) && finiteWithin(e.accel.y, 100) && finiteWithin(e.accel.z, 100));
        CM_FUZZ_CHECK(e.pointerId >= 0 && e.pointerId <= 63);
    }
    // The same text as CUBEMERGE_ACCELERATION: taken only within the same limits.
    eng::Vec3 a;
    if (eng::input::parseAcceleration(text(data, size), a))
        CM_FUZZ_CHECK(finiteWithin(a.x, 100) && finiteWithin(a.y, 100) && finiteWithin(a.z, 100));
    // Errors go to a terminal: a few, each short, whatever the file holds.
    CM_FUZZ_CHECK(r.errors.size() <= 21);
    for (const eng::input::ScriptError& e : r.errors) {
        CM_FUZZ_CHECK(e.line >= 1);
        CM_FUZZ_CHECK(e.message.size() <= 200);
    }
    return 0;
}

}  // namespace cmfuzz
