/*
 * Turns reports into named events for an IAnalyticsService. Init starts the dependency check,
 * whose answer sets hasInit and app, and the reporting methods go through log, which drops events
 * until both are set. SetService swaps the service and clears this state, so Init has to be called
 * again afterwards.
 */
#include "services/analytics/gp_analytics.h"

#include "engine/base/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/settings.h"
#include "services/analytics/analytics_file_sink.h"

namespace VornNative::Analytics {

GPAnalytics::GPAnalytics() {
    // Only the last path component is used: "logs/run.jsonl" becomes "run.jsonl" directly in the
    // data folder.
    std::filesystem::path file = eng::Settings::shared().getString("analytics.file", "analytics.jsonl");
    // The file stays in the data folder whatever the setting says.
    file = eng::platform::dataDir() / file.filename();
    service_ = std::make_unique<AnalyticsFileSink>(file);
}

GPAnalytics::~GPAnalytics() = default;

void GPAnalytics::SetService(std::unique_ptr<IAnalyticsService> service) {
    service_ = std::move(service);
    // app points into the service just replaced, so it must not outlive it.
    app = nullptr;
    hasInit = false;
    initStarted_ = false;
}

void GPAnalytics::Init() {
    // Set before the answer arrives, so repeated calls start one check. A failed check leaves it
    // set, and later calls return here until SetService clears it.
    if (initStarted_) return;
    initStarted_ = true;
    eng::Ref<GPAnalytics> self(this);
    service_->CheckDependencies([self](int status) {
        // The answer comes in a later frame, when this object may already be gone.
        GPAnalytics* me = self.get();
        if (!me) return;
        if (status != 0) {
            eng::log::errorf("Analytics", "Could not resolve all analytics dependencies: {}", status);
            return;
        }
        me->hasInit = true;
        me->app = me->service_.get();
    });
}

void GPAnalytics::log(const std::string& name, std::optional<EventParam> param) {
    if (!hasInit || !app) return;
    app->LogEvent(name, std::move(param));
}

void GPAnalytics::HighestLevel(int level) { log("high_level", EventParam{kParamScore, static_cast<long long>(level)}); }
void GPAnalytics::HighestScore(int score) { log("high_score", EventParam{kParamScore, static_cast<long long>(score)}); }
void GPAnalytics::LevelStart(const std::string& level) { log(kEventLevelStart, EventParam{kParamLevelName, level}); }
// Sends two events: level_end, which LevelComplete sends as well, and level_fail, which tells the
// outcomes apart. Counting level_end alone gives finished attempts of both kinds.
void GPAnalytics::LevelFail(const std::string& level) {
    log(kEventLevelEnd, EventParam{kParamLevelName, level});
    log("level_fail", EventParam{kParamLevelName, level});
}
void GPAnalytics::LevelComplete(const std::string& level) { log(kEventLevelEnd, EventParam{kParamLevelName, level}); }
void GPAnalytics::Report(const std::string& key) { log(key); }
// The cast picks the integer alternative of EventParam's variant.
void GPAnalytics::Report(const std::string& key, int value) { log(key, EventParam{kParamValue, static_cast<long long>(value)}); }
void GPAnalytics::Report(const std::string& key, const std::string& param, int value) {
    log(key, EventParam{param, static_cast<long long>(value)});
}
void GPAnalytics::Report(const std::string& key, const std::string& param, const std::string& value) {
    log(key, EventParam{param, value});
}
// The second string is the value here, not a parameter name, so it is sent under the fixed name
// "label".
void GPAnalytics::Report(const std::string& key, const std::string& value) { log(key, EventParam{"label", value}); }
void GPAnalytics::TimerStart(const std::string&) {}
void GPAnalytics::TimerEnd(const std::string&) {}
void GPAnalytics::SendEventWithName(const std::string& key) { log(key); }

}  // namespace VornNative::Analytics
