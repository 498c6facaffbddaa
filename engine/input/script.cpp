/*
 * Turns text into timed input events. parseScript() splits it into lines and fields, checks each
 * line and collects events and errors side by side, so one bad line does not hide the next.
 * loadScript() reads a file, logs the errors and hands the events to playScript() when the result
 * is ok. playScript() merges them into the script list of the shared input state, ordered by time.
 * parseAcceleration() serves the environment setting read by install().
 */
#include "engine/input/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/text_excerpt.h"
#include "engine/input/input_state.h"

namespace eng::input {

namespace {

// The fields are views into line, so the text must outlive them. Runs of blanks make no empty
// fields: "0.5  key" gives "0.5" and "key".
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Beyond these a value is a typo, and as a float it would lose its meaning (1e300 is
// infinite as a float): a day of game time, a screen far past any display, 100 g.
constexpr double kMaxTime = 86400.0;
// Whole pixels in this range stay exact as floats, which hold integers exactly up to 16777216.
constexpr double kMaxPixels = 1.0e6;
constexpr double kMaxAccel = 100.0;

bool number(std::string_view s, double& out, double limit) {
    // from_chars has no leading '+'; accept it as people write it.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole field must be used up, so "12px" fails. from_chars also reads "inf" and "nan",
    // which isfinite turns away.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= limit;
}

// Text of the script for an error message: a field can be megabytes long.
std::string shown(std::string_view s) {
    constexpr std::size_t kShown = 32;
    if (s.size() <= kShown) return eng::excerpt(s, kShown);
    // A 5000-byte field shows at most its first 32 bytes, then "..." and "(5000 bytes)".
    return fmt::format("{} ({} bytes)", eng::excerpt(s, kShown), s.size());
}

// Names match in lower case; k is left alone when nothing matches.
bool keyNamed(std::string_view s, Key& k) {
    struct Name {
        const char* text;
        Key key;
    };
    static const Name names[] = {{"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},
                                 {"down", Key::Down},   {"space", Key::Space}, {"escape", Key::Escape}};
    for (const Name& n : names)
        if (s == n.text) {
            k = n.key;
            return true;
        }
    return false;
}

}  // namespace

std::string ScriptParse::errorText(std::string_view source) const {
    std::string out;
    for (const ScriptError& e : errors) out += fmt::format("{}:{}: {}\n", source, e.line, e.message);
    return out;
}

bool parseAcceleration(std::string_view text, Vec3& out) {
    double v[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The first two numbers end at a comma and the third takes the rest, so "1,2" fails for
        // want of a comma and "1,2,3,4" fails because "3,4" is not one number. Blanks are not
        // skipped.
        const std::size_t comma = i < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos || !number(text.substr(0, comma), v[i], kMaxAccel)) return false;
        text.remove_prefix(i < 2 ? comma + 1 : comma);
    }
    // Written after all three have parsed, so a failure leaves out untouched.
    out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    return true;
}

ScriptParse parseScript(std::string_view text) {
    ScriptParse r;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Moved on before any check, so each continue below goes to the next line; after the last
        // line pos passes text.size() and ends the loop.
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto f = fields(line);
        if (f.empty()) {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](std::string msg) { r.errors.push_back({lineNo, std::move(msg)}); };
        // A binary or runaway file would print an error per line.
        constexpr std::size_t kMaxErrors = 20;
        // Tested ahead of parsing: after 20 errors the next line with any fields adds this closing
        // entry, whether it is good or bad, so errors holds at most 21.
        if (r.errors.size() >= kMaxErrors) {
            fail(fmt::format("stopped after {} bad lines", kMaxErrors));
            break;
        }

        ScriptEvent ev;
        double t = 0;
        if (!number(f[0], t, kMaxTime) || t < 0) {
            fail(fmt::format("'{}' is not a time in seconds (a number from 0 to {})", shown(f[0]), kMaxTime));
            continue;
        }
        ev.time = t;
        if (f.size() < 2) {
            fail("an event is missing after the time (down, move, up, key or accel)");
            continue;
        }
        std::string_view verb = f[1];
        const std::string time = shown(f[0]);
        if (verb == "down" || verb == "move" || verb == "up") {
            if (f.size() != 4 && f.size() != 5) {
                fail(fmt::format("expected '{} {} X Y [POINTER]'", time, verb));
                continue;
            }
            double x = 0, y = 0, id = 0;
            if (!number(f[2], x, kMaxPixels) || !number(f[3], y, kMaxPixels)) {
                fail(fmt::format("'{} {}' is not a screen point in pixels (numbers from -{} to {})", shown(f[2]),
                                 shown(f[3]), kMaxPixels, kMaxPixels));
                continue;
            }
            // Read as a number, then held to whole values from 0: "1.5" is refused, and so is -1,
            // which is the mouse's id.
            if (f.size() == 5 && (!number(f[4], id, 63) || id < 0 || id != std::floor(id))) {
                fail(fmt::format("'{}' is not a pointer number (0 to 63)", shown(f[4])));
                continue;
            }
            ev.kind = verb == "down" ? ScriptEvent::Kind::Down : verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
            ev.position = {static_cast<float>(x), static_cast<float>(y)};
            ev.pointerId = static_cast<int>(id);
        } else if (verb == "key") {
            if (f.size() != 4 || (f[3] != "down" && f[3] != "up")) {
                fail(fmt::format("expected '{} key NAME down|up'", time));
                continue;
            }
            if (!keyNamed(f[2], ev.key)) {
                fail(fmt::format("unknown key '{}' (left, right, up, down, space, escape)", shown(f[2])));
                continue;
            }
            ev.kind = ScriptEvent::Kind::Key;
            ev.pressed = f[3] == "down";
        } else if (verb == "accel") {
            double x = 0, y = 0, z = 0;
            if (f.size() != 5 || !number(f[2], x, kMaxAccel) || !number(f[3], y, kMaxAccel) ||
                !number(f[4], z, kMaxAccel)) {
                fail(fmt::format("expected '{} accel X Y Z' with three numbers from -{} to {}", time, kMaxAccel,
                                 kMaxAccel));
                continue;
            }
            ev.kind = ScriptEvent::Kind::Accel;
            ev.accel = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        } else {
            fail(fmt::format("unknown event '{}' (down, move, up, key or accel)", shown(verb)));
            continue;
        }
        // Bad lines have left by continue, so events holds just the checked ones.
        r.events.push_back(ev);
        if (end == text.size()) break;
    }
    // Lines may be out of time order. The sort is stable, so a down and an up at the same time
    // keep the order they were written in.
    std::stable_sort(r.events.begin(), r.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return r;
}

ScriptParse loadScript(const std::string& path) {
    // A folder opens as a stream that reads nothing: it would pass as an empty script.
    std::error_code ec;
    // The error_code form reports a failure as false rather than by throwing.
    const bool regular = std::filesystem::is_regular_file(path, ec);
    std::ifstream in;
    if (regular) in.open(path, std::ios::binary);
    if (!regular || !in) {
        ScriptParse r;
        const char* why = std::filesystem::is_directory(path, ec) ? "it is a folder, not a file" : "cannot read the file";
        r.errors.push_back({0, why});
        log::errorf("input", "script '{}': {}", path, why);
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    ScriptParse r = parseScript(ss.str());
    for (const ScriptError& e : r.errors) log::errorf("input", "script '{}' line {}: {}", path, e.line, e.message);
    if (r.ok()) {
        playScript(r.events);
        log::infof("input", "script '{}': {} events", path, r.events.size());
    }
    return r;
}

void playScript(std::vector<ScriptEvent> events) {
    install();
    auto& s = detail::state().script;
    s.insert(s.end(), events.begin(), events.end());
    // New events join those still waiting: 1.0 and 3.0 pending with 2.0 added are held as 1.0,
    // 2.0, 3.0. At equal times the ones already waiting stay ahead.
    std::stable_sort(s.begin(), s.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
}

size_t pendingScriptEvents() { return detail::state().script.size(); }

}  // namespace eng::input
