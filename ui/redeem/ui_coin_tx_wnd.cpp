/*
 * Shows the cash-out offers with the balance each one draws on, and routes the window's button
 * presses. Bind does the one-time set-up of payout labels and exchange buttons, and Init runs for
 * every opening: it resets the panels, refills the offers from the save and puts the notice back
 * at rest. OnClick picks its action by button name, while exchange buttons go straight to the
 * notice through handlers of their own.
 */
#include "ui/redeem/ui_coin_tx_wnd.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "engine/ui/picture.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "ui/redeem/redeem_notice.h"
#include "ui/redeem/redeem_panels.h"

namespace {

constexpr const char* kLogContext = "UICoinTxWnd";

eng::Transform* FirstChild(eng::Transform* t) { return t && t->childCount() > 0 ? t->child(0) : nullptr; }

// Switches the panel directly, with no pop-out, so an opening does not start with a side panel
// still animating.
void ShowPanel(UIPopAnimate* panel, bool on) {
    if (panel) panel->gameObject()->setActive(on);
}

}  // namespace

std::string UICoinTxWnd::PayoutText(int offer, int dollars) {
    return offer < kGreenOffers ? fmt::format("$ {:.2f}", static_cast<double>(dollars)) : fmt::format("$ {}", dollars);
}

void UICoinTxWnd::onStart() { Bind(); }

void UICoinTxWnd::Bind() {
    // Both onStart and Init call this, in whichever order they come; the flag keeps the exchange
    // handlers from being added twice.
    if (bound_) return;
    bound_ = true;
    for (std::size_t i = 0; i < txNumTextList.size() && i < txNumArry.size(); ++i)
        if (eng::ui::Label* l = txNumTextList[i].get()) l->setText(PayoutText(static_cast<int>(i), txNumArry[i]));
    eng::Ref<UICoinTxWnd> self(this);
    for (const auto& b : exchangeBtnList)
        if (eng::ui::PushButton* button = b.get())
            button->addClickHandler([self] { if (UICoinTxWnd* w = self.get()) w->ShowReedomFaild(); });
}

void UICoinTxWnd::onDisable() {
    // Hidden from outside: the next Init opens it afresh.
    open_ = false;
}

bool UICoinTxWnd::IsAwaitingAnswer() const {
    if (!open_ || !gameObject()->activeInHierarchy()) return false;
    const UIPopAnimate* main = MainContPopAni.get();
    // A main panel that is popping out counts as answered, even though the object is still active.
    return !(main && main->IsClosing());
}

void UICoinTxWnd::Init() {
    Bind();
    ++openings_;
    open_ = true;
    // Every opening starts on the main panel.
    ShowPanel(RecordContPopAni.get(), false);
    ShowPanel(IsthonContPopAni.get(), false);
    ShowPanel(WaringContPopAni.get(), false);
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
    // Reopened during its pop-out, the main panel must play its opening again, or the running
    // close would carry on.
    if (UIPopAnimate* main = MainContPopAni.get(); main && main->IsClosing()) main->PopStart();
    FillOffers();
    if (eng::GameObject* notice = ReedomFaildTex.get()) {
        // Taken at rest once: a notice still rising must not move the next one's start.
        if (!posCaptured_) pos = notice->transform()->localPosition();
        posCaptured_ = true;
        // Ends a notice left over from the last opening, and needs the rest position captured just
        // above.
        redeem::StopRedeemNotice(notice, pos);
    }
}

void UICoinTxWnd::FillOffers() {
    eng::GameObject* grid = itemGrid.get();
    if (!grid) {
        eng::log::error(kLogContext, "no offer grid; the offers are not filled");
        return;
    }
    const GameSave::SaveData& data = GameSave::Data();
    eng::Transform* g = grid->transform();
    const int entries = std::min<int>(static_cast<int>(g->childCount()), kOffers);
    for (int i = 0; i < entries; ++i) {
        const float balance = i < kGreenOffers ? data.USDCoin : data.Coin;
        const int need = exNumArry[static_cast<std::size_t>(i)];
        eng::Transform* fill = FirstChild(FirstChild(g->child(i)));
        eng::Transform* text = FirstChild(fill);
        // A balance of 150 against 300 fills half the bar and 450 stays at 1; a need of zero
        // counts as met. The text below still shows the unclamped balance.
        if (auto* p = fill ? fill->gameObject()->getComponent<eng::ui::Picture>() : nullptr)
            p->setFillAmount(need > 0 ? std::clamp(balance / static_cast<float>(need), 0.0f, 1.0f) : 1.0f);
        if (auto* l = text ? text->gameObject()->getComponent<eng::ui::Label>() : nullptr)
            l->setText(fmt::format("{}/{}", redeem::AmountText(balance), need));
    }
}

void UICoinTxWnd::OnClick(eng::GameObject* button) {
    VornUtils::Audio::AudioManager::Instance().Play("UiTap");
    if (!button) return;
    const std::string& name = button->name();
    if (name == "MainBackBtn") {
        if (!open_) return;
        // Cleared before the pop-out starts, so a second press during it neither closes again nor
        // raises the event twice.
        open_ = false;
        if (UIPopAnimate* main = MainContPopAni.get()) main->PopEnd();
        else gameObject()->setActive(false);
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
    } else if (name == "QBtn") {
        redeem::OpenPanel(IsthonContPopAni.get());
    } else if (name == "logBtn") {
        redeem::OpenPanel(RecordContPopAni.get());
    } else if (name == "IsthonCloseBtn") {
        redeem::ClosePanel(IsthonContPopAni.get());
    } else if (name == "RecordCloseBtn") {
        redeem::ClosePanel(RecordContPopAni.get());
    }
}

// Starts from the captured rest position, so repeated presses do not make the notice drift upward.
void UICoinTxWnd::ShowReedomFaild() { redeem::PlayRedeemNotice(ReedomFaildTex.get(), pos); }
