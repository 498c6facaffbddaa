// The sample reward window under a real window manager at 540 × 960, with the
// shipped translations, the toast window and a silent sound device.
#pragma once

#include "engine/audio/audio.h"
#include "engine/render/screen.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui.h"
#include "framework/i18n/i18n_fixture.h"
#include "framework/singletons/ui_manager.h"
#include "scenes/message_windows.h"
#include "scenes/sample_reward_window.h"
#include "ui/general/ui_pop_animate.h"
#include "ui/redeem/ui_pop_message.h"
#include "ui/rewards/ui_sample_reward.h"

namespace cmtest {

// Gives each test a small UI world: a surface carrying a window manager whose prefab list holds
// just the toast and the sample reward window. SetUp registers the templates before fetching them
// for that list, then steps once. The helpers fetch windows through the manager and read their
// labels and toast items.
class SampleRewardTest : public I18nTest {
protected:
    void SetUp() override {
        I18nTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::audio::init(true);
        cubemerge::RegisterMessageWindows();
        cubemerge::RegisterSampleRewardWindow();
        // Kept as a pointer so tests can switch languages on the instance that restart() returned.
        i18n = &restart();
        eng::ui::Surface* surface = eng::ui::make::surface("UIRoot");
        manager = surface->gameObject()->addComponent<VornUtils::UIManager>();
        manager->mPrefabList = {eng::templates::get("ui/UIPopMessage"),
                                eng::templates::get(cubemerge::kSampleRewardPath)};
        step();
    }
    void TearDown() override {
        I18nTest::TearDown();
        // Sound is shut down last, so it is still up while the base class tears down.
        eng::audio::shutdown();
    }
    // Can be called again to replay the show; returns null, with nothing shown, if the manager
    // yields no window.
    UISampleReward* open(int level = 12, int stars = 3, int coins = 2500) {
        UISampleReward* w = manager->GetWindow<UISampleReward>();
        if (w) w->Show(level, stars, coins);
        return w;
    }
    // Null when the path leads nowhere or its object has no Label.
    static eng::ui::Label* label(UISampleReward* w, const char* path) {
        eng::Transform* t = w->transform()->find(path);
        return t ? t->gameObject()->getComponent<eng::ui::Label>() : nullptr;
    }
    static VornUtils::UIPopMessage* toasts() {
        return VornUtils::UIManager::Instance->GetWindow<VornUtils::UIPopMessage>();
    }
    // The toast items on screen.
    static std::vector<eng::GameObject*> shownToasts() {
        std::vector<eng::GameObject*> out;
        auto* w = toasts();
        if (!w || !w->easyPool) return out;
        // Inactive children of the pool are skipped, so only items in use are returned.
        for (eng::Transform* c : w->easyPool->transform()->children())
            if (c->gameObject()->activeSelf()) out.push_back(c->gameObject());
        return out;
    }

    VornUtils::I18n::I18N* i18n = nullptr;
    VornUtils::UIManager* manager = nullptr;
};

}  // namespace cmtest
