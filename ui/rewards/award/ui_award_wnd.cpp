#include "ui/rewards/award/ui_award_wnd.h"

#include "core/props/prop_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/ui/push_button.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"
#include "ui/rewards/slots/ui_slots_wnd.h"
#include "ui/rewards/ticket/ui_ticket.h"
#include "ui/rewards/wheel/ui_prize.h"

namespace {
constexpr const char* kLogContext = "UIAwardWnd";

template <class T>
T* openedWindow() {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    T* w = ui ? ui->GetWindow<T>() : nullptr;
    return w && w->gameObject()->activeInHierarchy() ? w : nullptr;
}
}  // namespace

void OpenAwardWindow() {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    if (!ui) {
        eng::log::warn(kLogContext, "no window manager; the award is lost");
        return;
    }
    ui->OpenWindow<UIAwardWnd>([](UIAwardWnd* w) { w->Init(); });
}

void UIAwardWnd::Init() {
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowOpen, gameObject());
    gameObject()->setActive(true);
    if (UIPopAnimate* pop = uIPopAnimate.get()) pop->PopStart();
    ++openings_;
    open_ = true;
    awardIndex = eng::random::range(0, 3);
    if (VornUtils::UIFrameIndex* f = frameIndex.get()) f->index(awardIndex);
    eng::startSequence(this, HandOver(openings_));
    VornUtils::Audio::AudioManager::Instance().Play("openBox");
}

eng::Sequence UIAwardWnd::HandOver(int opening) {
    co_await eng::wait(kShowSeconds);
    if (opening == openings_ && open_) OnClickBtn();
}

void UIAwardWnd::OnClickBtn() {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    if (!ui || !open_) return;
    switch (awardIndex) {
        case 0:
            ui->OpenWindow<UIPrize>([](UIPrize* w) {
                w->Init();
                if (w->startBtn) w->startBtn->gameObject()->setActive(false);
            });
            break;
        case 1:
            ui->OpenWindow<UISlotsWnd>([](UISlotsWnd* w) {
                w->Init();
                if (w->startBtn) w->startBtn->setActive(false);
            });
            break;
        default:
            ui->OpenWindow<UITicket>([](UITicket* w) {
                w->Init();
                if (w->GetBtn) w->GetBtn->gameObject()->setActive(false);
            });
            break;
    }
    eng::startSequence(this, FreePlay(openings_));
}

eng::Sequence UIAwardWnd::FreePlay(int opening) {
    co_await eng::wait(kPlaySeconds);
    if (opening != openings_) co_return;
    // The chosen window may wait its turn behind one popping out: the free play waits with it.
    const int chosen = awardIndex;
    auto opened = [chosen] {
        return chosen == 0 ? openedWindow<UIPrize>() != nullptr
               : chosen == 1 ? openedWindow<UISlotsWnd>() != nullptr
                             : openedWindow<UITicket>() != nullptr;
    };
    if (!opened()) co_await eng::waitUntil(opened);
    switch (awardIndex) {
        case 0:
            if (UIPrize* w = openedWindow<UIPrize>()) w->CheckReward(false);
            break;
        case 1:
            if (UISlotsWnd* w = openedWindow<UISlotsWnd>()) w->OnClickRoll(false);
            break;
        default:
            if (UITicket* w = openedWindow<UITicket>()) w->ClickGetBtn(false);
            break;
    }
    Close();
}

void UIAwardWnd::Close() {
    open_ = false;
    if (UIPopAnimate* pop = uIPopAnimate.get()) {
        pop->PopEnd();
    } else {
        gameObject()->setActive(false);
    }
}

void UIAwardWnd::onDisable() { open_ = false; }
