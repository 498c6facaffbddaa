/*
 * Reads timed input from text and schedules it. Each line becomes one event or one error, and the
 * events are sorted by time. Playing them merges them into the shared script list, from which the
 * frame step moves due ones into the input queue. A file with even one bad line is not played at
 * all.
 */
#include "engine/input/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/input/input_state.h"

namespace eng::input {

namespace {

// The pieces are views into the line, so they last only as long as the script text. Runs of blanks
// count as one separator: '0.5   down 10 20' gives four fields.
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

bool number(std::string_view s, double& out) {
    // from_chars has no leading '+'; accept it as people write it.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole field must be used up, so '12px' fails, and the finite check turns away 'inf' and
    // 'nan', which from_chars accepts.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// The match is exact and in lower case; k is left alone when no name fits.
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

ScriptParse parseScript(std::string_view text) {
    ScriptParse r;
    int lineNo = 0;
    size_t pos = 0;
    // Since pos moves one past the line's end, it exceeds the size after the last line, so the
    // loop also ends when that line is skipped by a continue.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines count too, so the numbers in errors match those in an editor.
        ++lineNo;
        // Fields split only at spaces and tabs, so a leftover carriage return would stick to the
        // last one and spoil it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto f = fields(line);
        if (f.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // A bad line is noted and skipped, so one run reports the first problem of each bad line.
        auto fail = [&](std::string msg) { r.errors.push_back({lineNo, std::move(msg)}); };

        ScriptEvent ev;
        double t = 0;
        if (!number(f[0], t) || t < 0) {
            fail(fmt::format("'{}' is not a time in seconds (a number, 0 or more)", f[0]));
            continue;
        }
        ev.time = t;
        if (f.size() < 2) {
            fail("an event is missing after the time (down, move, up, key or accel)");
            continue;
        }
        std::string_view verb = f[1];
        if (verb == "down" || verb == "move" || verb == "up") {
            if (f.size() != 4 && f.size() != 5) {
                fail(fmt::format("expected '{} {} X Y [POINTER]'", f[0], verb));
                continue;
            }
            double x = 0, y = 0, id = 0;
            if (!number(f[2], x) || !number(f[3], y)) {
                fail(fmt::format("'{} {}' is not a screen point in pixels", f[2], f[3]));
                continue;
            }
            // Tested as a double before the cast: '2.0' passes, '2.5' does not. Refusing negatives
            // also keeps scripts off the mouse's id, -1.
            if (f.size() == 5 && (!number(f[4], id) || id < 0 || id != std::floor(id) || id > 63)) {
                fail(fmt::format("'{}' is not a pointer number (0 to 63)", f[4]));
                continue;
            }
            ev.kind = verb == "down" ? ScriptEvent::Kind::Down : verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
            ev.position = {static_cast<float>(x), static_cast<float>(y)};
            ev.pointerId = static_cast<int>(id);
        } else if (verb == "key") {
            if (f.size() != 4 || (f[3] != "down" && f[3] != "up")) {
                fail(fmt::format("expected '{} key NAME down|up'", f[0]));
                continue;
            }
            if (!keyNamed(f[2], ev.key)) {
                fail(fmt::format("unknown key '{}' (left, right, up, down, space, escape)", f[2]));
                continue;
            }
            ev.kind = ScriptEvent::Kind::Key;
            ev.pressed = f[3] == "down";
        } else if (verb == "accel") {
            double x = 0, y = 0, z = 0;
            if (f.size() != 5 || !number(f[2], x) || !number(f[3], y) || !number(f[4], z)) {
                fail(fmt::format("expected '{} accel X Y Z' with three numbers", f[0]));
                continue;
            }
            ev.kind = ScriptEvent::Kind::Accel;
            ev.accel = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        } else {
            fail(fmt::format("unknown event '{}' (down, move, up, key or accel)", verb));
            continue;
        }
        // Good lines are kept even when others failed, so a caller must look at the errors before
        // playing the events.
        r.events.push_back(ev);
        if (end == text.size()) break;
    }
    // The sort is stable, so a down and an up both written at 1.5 keep their order in the text.
    std::stable_sort(r.events.begin(), r.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return r;
}

ScriptParse loadScript(const std::string& path) {
    // Binary mode passes line ends through unchanged; the parser removes carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptParse r;
        r.errors.push_back({0, "cannot read the file"});
        log::errorf("input", "script '{}': cannot read the file", path);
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

// Times are compared with the engine clock, not with the moment of this call: an event at 2 played
// when the clock shows 5 is due at the next frame.
void playScript(std::vector<ScriptEvent> events) {
    install();
    auto& s = detail::state().script;
    // Appended behind the pending events, so at equal times the earlier script goes first.
    s.insert(s.end(), events.begin(), events.end());
    std::stable_sort(s.begin(), s.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
}

// Events already moved into the input queue no longer count, even if they are still waiting there
// to be applied.
size_t pendingScriptEvents() { return detail::state().script.size(); }

}  // namespace eng::input
