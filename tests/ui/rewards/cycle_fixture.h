// "Main" built headless at a chosen level with the tutorial done, the real
// windows under its window manager and the simulated advertising network.
// Buttons are pressed as a player does: pointer down and up on their place
// on screen, one frame apart.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/arena/put_block.h"
#include "core/tables/csv_manager.h"
#include "core/core_fixture.h"
#include "core/cubes_in_play.h"
#include "core/level/game_manager.h"
#include "core/level/game_root.h"
#include "core/props/prop_manager.h"
#include "core/record/game_save.h"
#include "core/tables/data_manager.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/render/physics_picking.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <map>
#include "engine/ui/conversions.h"
#include "engine/ui/rect_node.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"
#include "scenes/main_scene.h"
#include "services/ads/mediation_ad_manager.h"
#include "services/analytics/analytics_file_sink.h"
#include "services/analytics/gp_analytics.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/ui_level_done.h"
#include "ui/rewards/ui_lose_wnd.h"
#include "ui/rewards/ui_money_wnd.h"
#include "ui/rewards/ui_tar_done_wnd.h"

namespace cycletest {

class CycleTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::render::installPhysicsPicking();
        eng::input::install();
        ASSERT_TRUE(eng::Settings::shared().loadDefaults(std::filesystem::path(CM_ASSET_DIR) / "config/settings.json"));
        eng::audio::clearRecording();
        monotonic = 1000.0;
        DataManager::SetMonotonicClock([this] { return monotonic; });
    }
    void TearDown() override {
        DataManager::SetMonotonicClock(nullptr);
        CoreTest::TearDown();
    }

    // "Main" at `level`, run until the launcher holds its first cube. The
    // flying toy's timer is stopped unless asked for: its box would pause play
    // and pay awards in the middle of tests about other things.
    void build(int level = 4, bool flyingToy = false) {
        GameSave::Data().Level = level;
        GameSave::Data().completTutorial = true;
        VornNative::Ads::MediationAdManager::Instance().Init();
        cubemerge::BuildMainScene();
        for (int i = 0; i < 120 && !(BlockManager::Instance && BlockManager::Instance->haveBlockInHolder); ++i) step();
        ASSERT_TRUE(BlockManager::Instance && BlockManager::Instance->haveBlockInHolder);
        // The windows are made from their templates on first use; made here, hidden.
        hideNew<UILevelDone>();
        hideNew<UITarDoneWnd>();
        hideNew<UILoseWnd>();
        if (!flyingToy && PropManager::Instance) PropManager::Instance->StopFlyTimer();
        step();
    }
    template <class T>
    static void hideNew() {
        if (eng::findObjectOfType<T>(true)) return;
        if (T* w = window<T>()) w->gameObject()->setActive(false);
    }

    template <class T>
    static T* window() {
        VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
        return ui ? ui->GetWindow<T>() : nullptr;
    }
    static UILevelDone* reward() { return eng::findObjectOfType<UILevelDone>(true); }
    static UILoseWnd* lose() { return eng::findObjectOfType<UILoseWnd>(true); }
    static UITarDoneWnd* targetWindow() { return eng::findObjectOfType<UITarDoneWnd>(true); }
    static bool shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static rewards::CycleStats& stats() { return rewards::CycleStats::Get(); }

    // The screen point at the middle of a button.
    static eng::Vec2 placeOf(const eng::Component* button) {
        const auto* rect = button ? button->gameObject()->getComponent<eng::ui::RectNode>() : nullptr;
        EXPECT_NE(rect, nullptr);
        return rect ? eng::ui::localToScreen(*rect, rect->rect().center()) : eng::Vec2{};
    }
    // Pointer down on the button, up on the next frame, one more frame to act.
    static void press(const eng::Component* button) {
        const eng::Vec2 p = placeOf(button);
        eng::input::injectPointerDown(p);
        step();
        eng::input::injectPointerUp(p);
        step();
    }
    // The first object of that name below `root`, at any depth.
    static eng::GameObject* findBelow(eng::Transform* root, std::string_view name) {
        for (eng::Transform* t : root->children()) {
            if (t->gameObject()->name() == name) return t->gameObject();
            if (eng::GameObject* found = findBelow(t, name)) return found;
        }
        return nullptr;
    }
    // A merge into `tier` as the arena announces it.
    static void announce(int tier) {
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::NEWBLOCKSHOW, static_cast<PoolType>(tier));
    }

    static std::vector<BlockCtrl*> cubesInPlay() { return coretest::CubesInPlay(); }

    // The "ADSPos" values reported under an analytics key so far, in order.
    std::vector<std::string> adsPos(const std::string& key) const {
        using namespace VornNative::Analytics;
        static_cast<AnalyticsFileSink&>(GPAnalytics::Instance().Service()).Flush();
        std::vector<std::string> out;
        std::ifstream in(dataDir() / "analytics.jsonl");
        for (std::string l; std::getline(in, l);) {
            const auto j = nlohmann::json::parse(l, nullptr, false);
            if (!j.is_discarded() && j.value("key", "") == key) out.push_back(j["params"].value("ADSPos", ""));
        }
        return out;
    }

    double monotonic = 1000.0;  // the pacing clock the tests move by hand
};

}  // namespace cycletest
