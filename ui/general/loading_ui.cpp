/*
 * Runs a timed progress bar beside a background scene load, and lets the new scene in only when
 * the bar is full. The two sides meet in loadCompleted and operation: whichever comes second
 * passes the permission on.
 */
#include "ui/general/loading_ui.h"

#include "engine/base/log.h"
#include "engine/time/time.h"
#include "services/ads/app_open_ad_manager.h"
#include "services/service_boot.h"
#include "ui/general/document_links.h"

namespace {
constexpr const char* kLogContext = "LoadingUI";
}  // namespace

void LoadingUI::onStart() {
    VornNative::StartServices();
    eng::startSequence(this, AsyncLoading());
}

eng::Sequence LoadingUI::AsyncLoading() {
    operation = eng::scenes::loadAsync(kNextScene);
    // Copies the flag instead of writing false: once the bar is full onUpdate returns early and
    // would not release a load that began later.
    operation->allowSceneActivation = loadCompleted;
    if (operation->failed) {
        eng::log::errorf(kLogContext, "cannot load scene '{}'", kNextScene);
        co_return;
    }
    // The sequence goes with this component, so the condition reads the handle through it.
    co_await eng::waitUntil([this] { return operation->isDone; });
}

void LoadingUI::onUpdate() {
    if (loadCompleted) return;
    if (curProgressValue < 100) curProgressValue += eng::Time::deltaTime() * kFillRate;
    if (eng::ui::Picture* bar = uiBar.get()) bar->setFillAmount(curProgressValue / 100);
    if (curProgressValue >= 100) {
        // Set first, so the advert is offered here only once.
        loadCompleted = true;
        VornNative::Ads::AppOpenAdManager::Instance().ShowAdIfAvailable();
        if (operation) operation->allowSceneActivation = true;
    }
}

void LoadingUI::ClickPrivacyBtn() { OpenDocument(Document::Privacy); }

void LoadingUI::ClickTermsBtn() { OpenDocument(Document::Terms); }
