/*
 * Checks the loading blocker and the base manager's own interstitial panel in a headless engine.
 * Frames advanced with step() drive the fades and the panel, while pacing reads a millisecond
 * counter that the test installs through SetClock() and moves by hand, so each kind of time can be
 * tested without disturbing the other.
 */
#include "engine/debug/debug_ui.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"
#include "engine/ui/opacity_group.h"
#include "framework/audio/audio_manager.h"
#include "services/ads/base_ad_manager.h"
#include "services/ads/mediation_ad_manager.h"
#include "services/ads/ui_loading_blocker.h"
#include "services/services_fixture.h"

namespace {

using VornNative::Ads::BaseAdManager;
using VornNative::Ads::MediationAdManager;
using VornNative::Ads::UILoadingBlocker;

class AdWindows : public servicestest::ServicesTest {};

TEST_F(AdWindows, TheBlockerFadesInOnUnscaledTimeAndGivesUpAtThirtySeconds) {
    eng::GameObject* go = eng::GameObject::create("UILoadingBlocker");
    auto* group = go->addComponent<eng::ui::OpacityGroup>();
    auto* blocker = go->addComponent<UILoadingBlocker>();
    step();
    eng::Time::setTimeScale(0);  // an advert may have frozen game time
    blocker->Init();
    step(15);  // 0.25 s of unscaled time
    // At 0.25 s of a 0.5 s fade, out-quad gives 1 - (1 - 0.5)^2 = 0.75. The tolerance is worth
    // about three frames.
    EXPECT_NEAR(group->alpha(), 0.75f, 0.12f);  // out-quad, half-way
    step(18);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    for (int i = 0; i < 60 * 30; ++i) step();
    EXPECT_FALSE(blocker->isOpen);
    step(40);
    EXPECT_FALSE(go->activeSelf()) << "deactivated once faded out";
}

TEST_F(AdWindows, TheBaseManagerPaysAtOnceAndItsInterstitialPanelResumesTheMusic) {
    long long now = 1000;
    MediationAdManager::SetClock([&] { return now; });
    BaseAdManager& base = BaseAdManager::Instance();
    bool paid = false;
    base.ShowRewardVideoAd([&](bool ok) { paid = ok; });
    EXPECT_TRUE(paid);
    int released = 0;
    base.ShowFullscreenAd([&] { ++released; });
    EXPECT_EQ(released, 1);

    base.ShowFullscreenAd();  // the first only starts the clock
    EXPECT_FALSE(base.isFullScreenAd);
    // One millisecond short of the 30 s interval. The single millisecond added below completes it,
    // so the limit itself counts as elapsed.
    now += 29'999;
    base.ShowFullscreenAd();
    EXPECT_FALSE(base.isFullScreenAd);
    now += 1;
    base.ShowFullscreenAd();
    ASSERT_TRUE(base.isFullScreenAd);
    EXPECT_TRUE(VornUtils::Audio::AudioManager::Instance().curAudioBGM.muted());
    step();
    ASSERT_NE(eng::debug::findButton("开始"), nullptr);
    // Clicking the panel's button is what ends the advert here, clearing isFullScreenAd and giving
    // the music back.
    EXPECT_TRUE(eng::debug::clickButton("开始"));
    step(2);
    EXPECT_FALSE(base.isFullScreenAd);
    EXPECT_FALSE(VornUtils::Audio::AudioManager::Instance().curAudioBGM.muted());
}

}  // namespace
