#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/settings.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {
namespace {

using eng::Settings;

constexpr const char* kKeys[] = {"sim.count", "sim.rate", "sim.on", "ads.unit"};

// A message reaches the terminal or the log: short, one line.
void checkMessage(const std::string& m) {
    CM_FUZZ_CHECK(m.size() <= 200);
    CM_FUZZ_CHECK(m.find('\n') == std::string::npos && m.find('\r') == std::string::npos);
}

// Every value in force is valid for its type, and its text is a fixed point:
// set again, it is taken and stays the same.
void checkValues(Settings& s) {
    CM_FUZZ_CHECK(std::to_string(s.getInt("sim.count")) == s.getString("sim.count"));
    CM_FUZZ_CHECK(std::isfinite(s.getDouble("sim.rate")));
    const std::string on = s.getString("sim.on");
    CM_FUZZ_CHECK(on == "true" || on == "false");
    for (const char* key : kKeys) {
        const std::string before = s.getString(key);
        CM_FUZZ_CHECK(s.applyOverride(std::string(key) + "=" + before).empty());
        CM_FUZZ_CHECK(s.getString(key) == before);
    }
}

}  // namespace

int settings(const std::uint8_t* data, std::size_t size) {
    eng::log::clearCaptured();
    // The data folder's settings file, then --set arguments, split at NUL bytes.
    std::string_view rest = text(data, size);
    const std::size_t nul = rest.find('\0');
    const std::string_view file = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);

    Settings s;
    s.declare("sim.count", Settings::Type::Int, "3");
    s.declare("sim.rate", Settings::Type::Float, "0.5");
    s.declare("sim.on", Settings::Type::Bool, "false");
    s.declare("ads.unit", Settings::Type::String, "unit-1");
    s.applyText(file, "settings.json");
    checkValues(s);

    for (int n = 0; n < 16 && !rest.empty(); ++n) {
        const std::size_t cut = rest.find('\0');
        const std::string arg(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        std::vector<std::string> before;
        for (const char* key : kKeys) before.push_back(s.getString(key));
        const std::string err = s.applyOverride(arg);
        if (!err.empty()) {
            // A refused --set changes nothing.
            checkMessage(err);
            for (std::size_t k = 0; k < before.size(); ++k) CM_FUZZ_CHECK(s.getString(kKeys[k]) == before[k]);
        }
        checkValues(s);
    }
    for (const eng::log::Entry& e : eng::log::captured()) checkMessage(e.message);

    // The shipped defaults are read by the same parser.
    Settings defaults;
    defaults.loadDefaultsText(file, "defaults.json");
    return 0;
}

}  // namespace cmfuzz
