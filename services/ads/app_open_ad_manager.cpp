/*
 * Keeps one app-open advert in hand and tries to show it when the app returns from a pause. A load
 * stores the advert and its arrival time, and showing it checks its age, attaches the event
 * handlers and passes it to the service. Dismissal or a failed presentation drops the advert and
 * loads the next. Callbacks that touch the manager hold a Ref to it and do nothing once it is
 * gone.
 */
#include "services/ads/app_open_ad_manager.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/platform/settings.h"

namespace VornNative::Ads {
namespace {

constexpr const char* kLog = "AppOpenAdManager";
constexpr double kMaxAgeHours = 4.0;

AppOpenAdManager::UtcClock g_utc;
// The clock and the load time are static and outlive any one manager, so the reset clears both. An
// empty clock means system time.
const bool kReset = (eng::registerReset(&g_utc, [] {
                         g_utc = nullptr;
                         AppOpenAdManager::loadTime = {};
                     }),
                     true);

}  // namespace

std::chrono::system_clock::time_point AppOpenAdManager::loadTime{};

AppOpenAdManager::AppOpenAdManager() : service_(MakeAppOpenSimulator()) {
    AD_UNIT_ID = eng::Settings::shared().getString("ads.app_open_unit");
}

void AppOpenAdManager::SetUtcClock(UtcClock clock) { g_utc = std::move(clock); }

std::chrono::system_clock::time_point AppOpenAdManager::UtcNow() {
    return g_utc ? g_utc() : std::chrono::system_clock::now();
}

bool AppOpenAdManager::IsAdAvailable() const {
    if (!ad) return false;
    // Hours are kept as a fraction, so three and a half hours count as 3.5. At exactly 4.0 the
    // advert is already too old.
    const double hours = std::chrono::duration<double, std::ratio<3600>>(UtcNow() - loadTime).count();
    return hours < kMaxAgeHours;
}

void AppOpenAdManager::Init(std::function<void()> result) {
    eng::Ref<AppOpenAdManager> self(this);
    service_->Initialise([self, result = std::move(result)](const std::string& status) {
        if (!self) return;
        eng::log::infof(kLog, "app-open advertising initialised: {}", status);
        if (result) result();
    });
}

void AppOpenAdManager::LoadOpenAd(std::function<void(bool)> result) {
    eng::log::info(kLog, "初始化加载 开屏广告");
    eng::Ref<AppOpenAdManager> self(this);
    service_->Load(AD_UNIT_ID, [self, result = std::move(result)](std::shared_ptr<AppOpenAd> loaded,
                                                                  const std::string& error) {
        AppOpenAdManager* me = self.get();
        if (!me) return;
        bool outcome = false;
        // A failed load leaves an advert already held, and its load time, as they were.
        if (!loaded) {
            eng::log::info(kLog, fmt::format("Failed to load the ad. (reason: {0})", error));
        } else {
            eng::log::infof(kLog, "开屏广告 加载完成！#{}", loaded->serial);
            me->ad = std::move(loaded);
            // The age runs from the arrival of the advert, not from the request for it.
            loadTime = UtcNow();
            outcome = true;
        }
        if (result) result(outcome);
    });
}

// Called just before each show. The handlers are assigned, so subscribing the same advert again
// replaces them.
void AppOpenAdManager::subscribe(AppOpenAd& target) {
    eng::Ref<AppOpenAdManager> self(this);
    target.events.OnAdDidDismissFullScreenContent = [self] {
        AppOpenAdManager* me = self.get();
        if (!me) return;
        eng::log::info(kLog, "Closed app open ad");
        me->ad = nullptr;
        me->isShowingAd = false;
        // The replacement is loaded without a result callback, and waits in hand until the next
        // attempt to show.
        me->LoadOpenAd(nullptr);
    };
    target.events.OnAdFailedToPresentFullScreenContent = [self](const std::string&) {
        AppOpenAdManager* me = self.get();
        if (!me) return;
        me->ad = nullptr;
        me->LoadOpenAd(nullptr);
    };
    target.events.OnAdDidPresentFullScreenContent = [self] {
        if (AppOpenAdManager* me = self.get()) me->isShowingAd = true;
    };
    target.events.OnAdDidRecordImpression = [] {};
    target.events.OnAdPaid = [](const std::string& currency, long long value) {
        eng::log::info(kLog, fmt::format("Received paid event. (currency: {0}, value: {1}", currency, value));
    };
}

void AppOpenAdManager::ShowAdIfAvailable() {
    // IsAdAvailable is false for a null advert, so the dereference below always has an object.
    if (IsAdAvailable() && !isShowingAd) {
        subscribe(*ad);
        service_->Show(ad);
        return;
    }
    // Nothing is shown this time: the load only prepares an advert for a later call.
    if (!ad) {
        eng::log::error(kLog, isShowingAd ? "正在展示Ad 不能再播放" : "不包含Ad,没有Load 成功");
        LoadOpenAd(nullptr);
        return;
    }
    // Held but past its four hours: it can never be shown, so it makes way
    // for a fresh one. One on screen is left alone.
    if (!isShowingAd) {
        eng::log::info(kLog, "the app-open advert is over four hours old; loading a fresh one");
        ad = nullptr;
        LoadOpenAd(nullptr);
    }
}

void AppOpenAdManager::onAppPause(bool paused) {
    // Only the return from a pause acts; entering one is ignored.
    if (paused) return;
    eng::log::info(kLog, "从暂停中恢复，播放插屏");
    ShowAdIfAvailable();
}

}  // namespace VornNative::Ads
