#include "services/remote_config/remote_config_simulator.h"

#include <filesystem>
#include <future>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/text_excerpt.h"
#include "engine/platform/json_record.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/input_file.h"
#include "engine/platform/settings.h"
#include "engine/scene/main_thread.h"

namespace VornNative::RemoteConfig {
namespace {

constexpr size_t kMaxFileBytes = 1 << 20;

double delaySetting(const char* key) {
    double d = eng::Settings::shared().getDouble(key, 0);
    return d > 0 ? d : 0;
}

}  // namespace

RemoteConfigSimulator::~RemoteConfigSimulator() {
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

void RemoteConfigSimulator::CheckDependencies(std::function<void(int)> done) {
    const int status = static_cast<int>(eng::Settings::shared().getInt("sim.remote.dependency_status", 0));
    eng::mainthread::post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void RemoteConfigSimulator::SetDefaults(std::map<std::string, long long> defaults, std::function<void()> done) {
    // The defaults take effect when the answer arrives, as a real service's
    // asynchronous call does.
    eng::mainthread::post(
        [values = values_, defaults = std::move(defaults), done = std::move(done)]() mutable {
            values->defaults = std::move(defaults);
            if (done) done();
        },
        delaySetting("sim.remote.defaults_delay"));
}

bool RemoteConfigSimulator::ParseValues(const std::string& text, std::map<std::string, long long>& out,
                                        std::string& why) {
    out.clear();
    // The depth first: the parser's walks recurse, and the file is outside input.
    std::size_t where = 0;
    if (!eng::json::withinDepth(text, &where)) {
        why = fmt::format("nested deeper than {} levels at byte {}", eng::json::kMaxDepth, where);
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    for (auto& [key, v] : j.items()) {
        if (!v.is_number_integer()) {
            why = "the value of '" + eng::excerpt(key) + "' is not an integer";
            out.clear();
            return false;
        }
        // Unsigned values above the signed range keep their low bits, as a
        // 64-bit read of them would.
        out[key] = v.is_number_unsigned() ? static_cast<long long>(v.get<unsigned long long>()) : v.get<long long>();
    }
    return true;
}

void RemoteConfigSimulator::FetchAndActivate(std::function<void(bool)> done) {
    const eng::Settings& settings = eng::Settings::shared();
    std::filesystem::path file = settings.getString("remote.values_file");
    if (!file.empty() && file.is_relative()) file = eng::platform::dataDir() / file;
    const bool forcedFailure = settings.getBool("sim.remote.fail", false);
    const double delay = delaySetting("sim.remote.fetch_delay");
    // The file is read off the main thread, as a network fetch would be. The
    // answer is due `delay` after the request, counted on the main thread from
    // now: it lands on the same frame however the worker's thread is scheduled
    // (should the read still be under way then, that frame waits for it; the
    // read never blocks), so a headless run repeats.
    struct Answer {
        bool ok = false;
        std::string why;
        std::map<std::string, long long> values;
    };
    auto promise = std::make_shared<std::promise<Answer>>();
    std::shared_future<Answer> answer = promise->get_future().share();
    workers_.emplace_back([promise, file, forcedFailure] {
        Answer a;
        if (forcedFailure) {
            a.why = "failure scripted";
        } else if (file.empty()) {
            a.why = "no values file is set";
        } else {
            // A FIFO or a device named here would block this worker, and the game's exit
            // waits for it: only a regular file of bounded size is read.
            eng::platform::InputFile in = eng::platform::readInputFile(file, kMaxFileBytes);
            if (!in) a.why = "the values file '" + eng::excerpt(file.filename().string()) + "' " + in.reason;
            else a.ok = ParseValues(in.text, a.values, a.why);
        }
        promise->set_value(std::move(a));
    });
    eng::mainthread::post(
        [target = values_, answer, done = std::move(done)] {
            const Answer& a = answer.get();
            if (a.ok) target->active = a.values;
            else eng::log::warnf("RemoteConfig", "fetch failed: {}; the defaults stay", a.why);
            // A failed fetch still completes its task.
            if (done) done(a.ok);
        },
        delay);
}

std::optional<long long> RemoteConfigSimulator::GetValue(const std::string& key) const {
    if (auto it = values_->active.find(key); it != values_->active.end()) return it->second;
    if (auto it = values_->defaults.find(key); it != values_->defaults.end()) return it->second;
    return std::nullopt;
}

}  // namespace VornNative::RemoteConfig
