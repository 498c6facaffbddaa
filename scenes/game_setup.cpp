/*
 * Prepares a run in two stages. setupGame registers the scenes and the stats fields at once, then
 * leaves the rest to a start-up callback that works on a copy of the options. Inside that callback
 * the order matters: the clocks are pinned before the save record is loaded, and the texts are
 * ready before the windows and the message hook that use them. The stats fields are callbacks over
 * shared counters, so they can be added before those counters or the record hold anything.
 */
#include "scenes/game_setup.h"

#include <chrono>
#include <functional>

#include <fmt/format.h>

#include "core/autoplay/autoplay_bot.h"
#include "core/autoplay/bot_tally.h"
#include "core/autoplay/play_stats.h"
#include "core/record/game_save.h"
#include "core/tables/data_manager.h"
#include "engine/base/log.h"
#include "engine/platform/clock_start.h"
#include "engine/platform/datetime.h"
#include "engine/platform/settings.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/render/physics_picking.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "framework/i18n/i18n.h"
#include "scenes/ad_windows.h"
#include "scenes/loading_scene.h"
#include "scenes/main_scene.h"
#include "scenes/message_windows.h"
#include "scenes/sample_reward_window.h"
#include "scenes/window_surface_hooks.h"
#include "services/ads/ad_network_simulator.h"
#include "services/ads/mediation_ad_manager.h"
#include "ui/general/fps_watcher.h"
#include "ui/redeem/ui_pop_message.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/prop_buttons.h"
#include "core/props/prop_manager.h"

namespace cubemerge {

namespace {

// Stores a callback per field, not a value, so each figure is read when the stats are asked for.
// They must not be called before the record is loaded if level and coin figures are to mean
// anything.
void addStatsFields(eng::Application& app) {
    app.addStatsField("level", [] { return std::to_string(GameSave::Data().Level); });
    // Formatting with "{}" gives the shortest exact text for a floating value: 2.5 prints as
    // "2.5", where std::to_string would print "2.500000".
    app.addStatsField("coins", [] { return fmt::format("{}", GameSave::Data().Coin); });
    app.addStatsField("green_coins", [] { return fmt::format("{}", GameSave::Data().USDCoin); });
    app.addStatsField("merges", [] { return std::to_string(autoplay::PlayStats::Merges()); });
    app.addStatsField("launches", [] { return std::to_string(autoplay::PlayStats::Launches()); });
    using autoplay::PlayStats;
    app.addStatsField("launch_gap_max", [] { return fmt::format("{:.2f}", PlayStats::LongestLaunchGap()); });
    app.addStatsField("idle_gap_max", [] { return fmt::format("{:.2f}", PlayStats::LongestIdleGap()); });
    app.addStatsField("window_wait_max", [] { return fmt::format("{:.2f}", PlayStats::LongestWindowWait()); });
    using rewards::CycleStats;
    app.addStatsField("levels_won", [] { return std::to_string(CycleStats::Get().levelsWon); });
    app.addStatsField("losses", [] { return std::to_string(CycleStats::Get().losses); });
    app.addStatsField("continues", [] { return std::to_string(CycleStats::Get().continues); });
    app.addStatsField("start_overs", [] { return std::to_string(CycleStats::Get().startOvers); });
    app.addStatsField("interstitials_asked", [] { return std::to_string(CycleStats::Get().interstitials); });
    app.addStatsField("videos_asked", [] { return std::to_string(CycleStats::Get().rewardedVideos); });
    app.addStatsField("coins_credited", [] { return fmt::format("{}", CycleStats::Get().coinsCredited); });
    app.addStatsField("level_rewards", [] { return std::to_string(CycleStats::Get().levelRewards); });
    app.addStatsField("level_rewards_repeated",
                      [] { return std::to_string(CycleStats::Get().levelRewardsRepeated); });
    app.addStatsField("green_coins_credited", [] { return fmt::format("{:.2f}", CycleStats::Get().greenCredited); });
    app.addStatsField("spins", [] { return std::to_string(CycleStats::Get().spins); });
    app.addStatsField("rolls", [] { return std::to_string(CycleStats::Get().rolls); });
    app.addStatsField("tickets", [] { return std::to_string(CycleStats::Get().tickets); });
    app.addStatsField("minigame_coins", [] { return fmt::format("{}", CycleStats::Get().minigameCoins); });
    app.addStatsField("chips_credited", [] { return std::to_string(CycleStats::Get().chipsCredited); });
    app.addStatsField("cash_out_requests", [] { return std::to_string(CycleStats::Get().cashOutRequests); });
    app.addStatsField("sign_ins", [] { return std::to_string(CycleStats::Get().signIns); });
    app.addStatsField("free_chips", [] { return std::to_string(CycleStats::Get().freeChips); });
    app.addStatsField("tasks_claimed", [] { return std::to_string(CycleStats::Get().tasksClaimed); });
    // The prop figures come from two tallies: PropUses for how a prop was obtained or banked, and
    // PropManager::Used for refunds and opened boxes.
    app.addStatsField("props_from_stock", [] { return std::to_string(rewards::PropUses().fromStock); });
    app.addStatsField("props_by_video", [] { return std::to_string(rewards::PropUses().byVideo); });
    app.addStatsField("props_banked", [] { return std::to_string(rewards::PropUses().banked); });
    app.addStatsField("props_refunded", [] { return std::to_string(PropManager::Used().refunded); });
    app.addStatsField("boxes_opened", [] { return std::to_string(PropManager::Used().boxesOpened); });
    // Counted by the bot itself, apart from minigame_coins and chips_credited above, so the two
    // sides can be compared after an autoplay run.
    app.addStatsField("bot_minigame_coins", [] { return fmt::format("{}", autoplay::BotTally::Get().minigameCoins); });
    app.addStatsField("bot_chips", [] { return std::to_string(autoplay::BotTally::Get().chips); });
}

// The wall clock of the run. Headless, both clocks follow game time from the
// start, so a seeded run repeats: the monotonic one exactly, the wall clock
// from `clock.start` or else the minute the run began. Windowed, the wall
// clock is the real one unless `clock.start` is set; then it runs on from
// there with real time.
void pinClocks(bool headless) {
    const eng::platform::ClockStart set =
        eng::platform::parseClockStart(eng::Settings::shared().getString("clock.start"));
    // A bad setting does not stop the run: the error is logged, and when no start was parsed the
    // code goes on as if none were set.
    if (!set.error.empty()) eng::log::error("setup", set.error);
    // A windowed run with no start time leaves both clocks untouched and adds no per-frame system.
    if (!headless && !set.start) return;
    eng::DateTime start = eng::DateTime::now();
    // Cutting to the minute makes headless runs begun within the same minute start alike: 14:37:52
    // becomes 14:37:00. A configured start replaces the whole value, its seconds included.
    start.second = 0;
    start.millisecond = 0;
    if (set.start) {
        start = *set.start;
        eng::log::infof("setup", "the wall clock starts at {}", start.toText());
    }
    std::function<double()> elapsed;
    if (headless) {
        // Replaced only when headless; a windowed run with a set start changes the wall clock
        // alone.
        DataManager::SetMonotonicClock([] { return eng::Time::time(); });
        elapsed = [] { return eng::Time::time(); };
    } else {
        // A steady clock is not moved by changes to the system time, so the pinned clock keeps an
        // even pace. The starting point is captured by value because the callback outlives this
        // block.
        const auto began = std::chrono::steady_clock::now();
        elapsed = [began] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    }
    // Computes the time from the fixed start on each call, so no rounding error builds up. The
    // cast drops fractions: after 2.9 seconds the clock shows start plus 2, so it advances in
    // whole seconds.
    auto pin = [start, elapsed] {
        eng::platform::setClockOverride(start.addSeconds(static_cast<std::int64_t>(elapsed())));
    };
    // Run once by hand because the rest of start-up, including loading the record, comes before
    // the first frame's update.
    pin();
    eng::runtime().addSystem(eng::Phase::BeginFrame, "run clocks", pin);
}

}  // namespace

// Returns the first scene's name while the start-up work is still only queued, so a caller cannot
// count on the record or the texts being loaded yet.
std::string setupGame(const eng::AppOptions& options) {
    InstallWindowSurfaceHooks();  // every window copied under a surface fills it
    RegisterMainScene();
    RegisterLoadingScene();
    eng::Application& app = eng::Application::get();
    addStatsFields(app);
    // The callback captures this copy, so it does not depend on the caller's options object
    // staying alive.
    const eng::AppOptions opts = options;
    app.onStartup([opts] {
        // A headless run has no window to take a size from, so the options supply it before
        // anything is laid out.
        if (opts.headless) eng::Screen::setSize(opts.width, opts.height);
        pinClocks(opts.headless);
        eng::input::install();
        // Headless runs pick with the same physics ray as the window does.
        if (!eng::input::hasPicker()) eng::render::installPhysicsPicking();
        // The record is read once, before the game scene starts.
        GameSave::Load();
        // Texts and the language are ready before the first window opens.
        VornUtils::I18n::I18N::Instance();
        VornNative::Ads::AdNetworkSimulator::SetHeadless(opts.headless);
        RegisterAdWindows();
        RegisterMessageWindows();
        RegisterSampleRewardWindow();
        // The key is translated when the message is shown, so the text follows the language in use
        // at that moment.
        VornNative::Ads::MediationAdManager::ShowMessage = [](const std::string& key) {
            VornUtils::UIPopMessage::ShowMessage(VornUtils::I18n::I18N::Instance().GetValue(key));
        };
        // Installed with or without the bot, so merges, launches and gaps are counted in
        // hand-played runs too.
        autoplay::PlayStats::Install();
        if (opts.autoplay) autoplay::AutoplayBot::Install(autoplay::BotSettings::FromSettings());
        if (opts.fps) {
            eng::GameObject* watcher = eng::GameObject::create("[FPSWatcher]");
            // Persistent so that it outlives the change from the loading scene to "Main".
            watcher->setPersistent();
            watcher->addComponent<FPSWatcher>();
        }
    });
    // Added under the same flag that creates the watcher, so the stats carry no fps figure in a
    // run that has no watcher.
    if (opts.fps) app.addStatsField("fps", [] { return fmt::format("{:.2f}", FPSWatcher::f_Fps); });
    // The loading scene starts the services and brings in "Main".
    return kLoadingSceneName;
}

}  // namespace cubemerge
