// The game as it starts: the loading scene "Loading" run headless on the real
// runtime, with "Main" registered behind it, the services on their simulators
// and the app-open service counted (or made to stay on screen) by a thin
// wrapper around its simulator.
#pragma once

#include <memory>
#include <string>

#include "core/record/game_save.h"
#include "engine/input/input.h"
#include "engine/render/physics_picking.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "framework/i18n/i18n.h"
#include "scenes/ad_windows.h"
#include "scenes/loading_scene.h"
#include "scenes/main_scene.h"
#include "services/ads/app_open_ad_manager.h"
#include "services/ads/app_open_service.h"
#include "services/services_fixture.h"
#include "ui/general/loading_ui.h"

namespace boottest {

// The simulator, with its shows counted. With presentOnly a show is reported
// presented and never dismissed, and no overlay stops game time: an advert
// that is still up when the bar completes.
class CountedAppOpen : public VornNative::Ads::IAppOpenService {
public:
    explicit CountedAppOpen(bool presentOnly)
        : real_(VornNative::Ads::MakeAppOpenSimulator()), presentOnly_(presentOnly) {}
    void Initialise(std::function<void(const std::string&)> done) override { real_->Initialise(std::move(done)); }
    void Load(const std::string& unit,
              std::function<void(std::shared_ptr<VornNative::Ads::AppOpenAd>, const std::string&)> done) override {
        real_->Load(unit, std::move(done));
    }
    void Show(const std::shared_ptr<VornNative::Ads::AppOpenAd>& ad) override {
        ++shows;
        if (!presentOnly_) {
            real_->Show(ad);
        } else if (ad && ad->events.OnAdDidPresentFullScreenContent) {
            ad->events.OnAdDidPresentFullScreenContent();
        }
    }
    int Loads() const override { return real_->Loads(); }
    int shows = 0;

private:
    std::unique_ptr<VornNative::Ads::IAppOpenService> real_;
    bool presentOnly_;
};

class BootTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::input::install();
        eng::render::installPhysicsPicking();
        GameSave::Load();
        GameSave::Data().Level = 4;
        GameSave::Data().completTutorial = true;
        VornUtils::I18n::I18N::Instance();
        cubemerge::RegisterAdWindows();
        cubemerge::RegisterMainScene();
        cubemerge::RegisterLoadingScene();
        eng::scenes::install();
    }
    // Opens the game on its loading scene; the app-open service is counted.
    void boot(bool advertStaysUp = false) {
        auto counted = std::make_unique<CountedAppOpen>(advertStaysUp);
        appOpen = counted.get();
        VornNative::Ads::AppOpenAdManager::Instance().SetService(std::move(counted));
        ASSERT_TRUE(eng::scenes::load(cubemerge::kLoadingSceneName));
    }
    static LoadingUI* loading() { return eng::findObjectOfType<LoadingUI>(); }
    static bool inMain() { return eng::scenes::current() == cubemerge::kMainSceneName; }
    // Steps 1/60 s frames until "Main" is in; the frames it took (-1: not within limit).
    static int framesToMain(int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (inMain()) return i;
        }
        return -1;
    }

    CountedAppOpen* appOpen = nullptr;
};

}  // namespace boottest
