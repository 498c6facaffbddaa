#include "ui/redeem/ui_with_crash_wnd.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/record/game_save.h"
#include "core/tables/csv_manager.h"
#include "core/tables/data_manager.h"
#include "engine/base/log.h"
#include "engine/ui/picture.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/i18n/i18n.h"
#include "ui/redeem/email_address.h"
#include "ui/redeem/redeem_notice.h"
#include "ui/redeem/redeem_panels.h"
#include "ui/rewards/cycle_stats.h"

namespace {

// Never names what the player typed: the form holds personal data.
constexpr const char* kLogContext = "UIWithCrashWnd";

void PlayTap() { VornUtils::Audio::AudioManager::Instance().Play("UiTap"); }

void Show(eng::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

std::string Holder(const GameSave::SaveData& data) { return data.fistName + "  " + data.lastName; }

}  // namespace

bool UIWithCrashWnd::isEmail(const std::string& text) { return redeem::IsEmailAddress(text); }

void UIWithCrashWnd::onStart() { Bind(); }

void UIWithCrashWnd::Bind() {
    if (bound_) return;
    bound_ = true;
    cardNub = CsvManager::CardNeedCoins;
    eng::Ref<UIWithCrashWnd> self(this);
    for (const auto& b : redoomBtnList)
        if (eng::ui::PushButton* button = b.get())
            button->addClickHandler([self] { if (UIWithCrashWnd* w = self.get()) w->ShowReedomFaild(); });
    auto follow = [self](eng::ui::TextField* field, std::string UIWithCrashWnd::*into, int limit,
                         eng::ui::ContentType type) {
        if (!field) return;
        field->contentType = type;
        field->setCharacterLimit(limit);
        auto store = [self, into](const std::string& s) {
            UIWithCrashWnd* w = self.get();
            if (!w) return;
            w->*into = s;
            w->UpdateInputData();
        };
        field->addChangeHandler(store);
        field->addEndEditHandler(store);
    };
    follow(fistNameInput.get(), &UIWithCrashWnd::fistNameStr, kNameLimit, eng::ui::ContentType::Standard);
    follow(lastNameInput.get(), &UIWithCrashWnd::lastNameStr, kNameLimit, eng::ui::ContentType::Standard);
    follow(emailInput.get(), &UIWithCrashWnd::emailNameStr, kEmailLimit, eng::ui::ContentType::EmailAddress);
    UpdateInputData();
}

void UIWithCrashWnd::onDisable() { open_ = false; }

bool UIWithCrashWnd::IsAwaitingAnswer() const {
    if (!open_ || !gameObject()->activeInHierarchy()) return false;
    const UIPopAnimate* main = MainContPopAni.get();
    return !(main && main->IsClosing());
}

void UIWithCrashWnd::Init() {
    Bind();
    ++openings_;
    open_ = true;
    Show(AccountContPopAni ? AccountContPopAni->gameObject() : nullptr, false);
    Show(RecordContPopAni ? RecordContPopAni->gameObject() : nullptr, false);
    Show(IsthonContPopAni ? IsthonContPopAni->gameObject() : nullptr, false);
    Show(WaringContPopAni ? WaringContPopAni->gameObject() : nullptr, false);
    FillCards();
    ShowHolder();
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
    if (UIPopAnimate* main = MainContPopAni.get(); main && main->IsClosing()) main->PopStart();
    Show(maskBg.get(), false);
    Show(content.get(), false);
    Show(maskBg2.get(), false);
    if (eng::GameObject* notice = ReedomFaildTex.get()) {
        if (!posCaptured_) pos = notice->transform()->localPosition();
        posCaptured_ = true;
        redeem::StopRedeemNotice(notice, pos);
    }
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowOpen, gameObject());
}

void UIWithCrashWnd::FillCards() {
    const DataManager& prizes = DataManager::Instance();
    if (eng::GameObject* items = itemContent.get()) {
        eng::Transform* t = items->transform();
        for (int i = 0; i < static_cast<int>(t->childCount()); ++i) {
            eng::Transform* entry = t->child(i);
            eng::Transform* title = entry->childCount() > 2 ? entry->child(2) : nullptr;
            auto* l = title ? title->gameObject()->getComponent<eng::ui::Label>() : nullptr;
            if (l && i < static_cast<int>(prizes.prizeNameAryy.size()))
                l->setText(prizes.prizeNameAryy[static_cast<std::size_t>(i)]);
        }
    }
    const float coin = GameSave::Data().Coin;
    for (std::size_t i = 0; i < barTextList.size(); ++i) {
        eng::ui::Label* l = barTextList[i].get();
        if (!l || i >= cardNub.size()) continue;
        const int need = cardNub[i];
        l->setText(fmt::format("{}/{}", redeem::AmountText(coin), need));
        eng::Transform* parent = l->transform()->parent();
        if (auto* fill = parent ? parent->gameObject()->getComponent<eng::ui::Picture>() : nullptr)
            fill->setFillAmount(need > 0 ? std::clamp(coin / static_cast<float>(need), 0.0f, 1.0f) : 1.0f);
    }
}

void UIWithCrashWnd::ShowHolder() {
    const GameSave::SaveData& data = GameSave::Data();
    if (eng::ui::Label* l = payPayID_Txt.get(); l && data.IsDonePayPalAccount) l->setText(Holder(data));
}

void UIWithCrashWnd::OnClick(eng::GameObject* button) {
    PlayTap();
    if (!button) return;
    const std::string& name = button->name();
    if (name == "MainBackBtn") {
        if (!open_) return;
        open_ = false;
        if (UIPopAnimate* main = MainContPopAni.get()) main->PopEnd();
        else gameObject()->setActive(false);
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
    } else if (name == "ConfrimBtn") {
        ConfrimBtnDet();
    } else if (name == "inputAccontBtn") {
        redeem::OpenPanel(AccountContPopAni.get());
        const GameSave::SaveData& data = GameSave::Data();
        if (data.IsDonePayPalAccount) {
            // Through the change handlers, which fill the string fields.
            if (eng::ui::TextField* f = emailInput.get()) f->setText(data.emailStr);
            if (eng::ui::TextField* f = fistNameInput.get()) f->setText(data.fistName);
            if (eng::ui::TextField* f = lastNameInput.get()) f->setText(data.lastName);
        }
    } else if (name == "AccountCloseBtn") {
        // Leaves the form as it was stored: what was typed is dropped.
        redeem::ClosePanel(AccountContPopAni.get());
        ClearForm();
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

void UIWithCrashWnd::ClearForm() {
    for (eng::ui::TextField* f : {fistNameInput.get(), lastNameInput.get(), emailInput.get()})
        if (f) f->setText("");
}

float UIWithCrashWnd::Missing(int index) const {
    const std::vector<int>& needs = cardNub.empty() ? CsvManager::CardNeedCoins : cardNub;
    if (index < 0 || index >= static_cast<int>(needs.size())) return 0;
    const GameSave::SaveData& data = GameSave::Data();
    const float balance = index < kPayPalCards ? data.USDCoin : data.Coin;
    return std::max(0.0f, static_cast<float>(needs[static_cast<std::size_t>(index)]) - balance);
}

void UIWithCrashWnd::OnClickCashBtn(int index) {
    ++cashRequests_;
    ++rewards::CycleStats::Get().cashOutRequests;
    if (index < 0 || index >= static_cast<int>(cardNub.size())) {
        eng::log::error(kLogContext, fmt::format("no card {}; the request is ignored", index));
        return;
    }
    if (!GameSave::Data().IsDonePayPalAccount) {
        redeem::OpenPanel(AccountContPopAni.get());
        return;
    }
    const float missing = Missing(index);
    if (missing <= 0) {
        // Nothing missing, yet nothing can be paid out: the notice says so.
        ShowReedomFaild();
        PlayTap();
        return;
    }
    redeem::OpenPanel(WaringContPopAni.get());
    const char* key = index < kPayPalCards ? "redeem_waring_paypal" : "redeem_waring_Aamazon";
    if (eng::ui::Label* l = WaringDetalTxt.get())
        l->setText(VornUtils::I18n::I18N::Instance().GetValue(key, std::vector<std::string>{redeem::AmountText(missing)}));
    PlayTap();
}

void UIWithCrashWnd::UpdateInputData() {
    const bool all = !fistNameStr.empty() && !lastNameStr.empty() && !emailNameStr.empty();
    if (eng::ui::PushButton* b = confrim_Btn.get()) b->setInteractable(all);
    Show(confrimWaring.get(), false);
}

void UIWithCrashWnd::ConfrimBtnDet() {
    if (fistNameStr.empty() || lastNameStr.empty() || emailNameStr.empty()) return;
    if (!isEmail(emailNameStr)) {
        // The reason is a fixed phrase; the address itself is never logged.
        eng::log::info(kLogContext, fmt::format("address refused: {}", redeem::CheckEmailAddress(emailNameStr).reason));
        Show(confrimWaring.get(), true);
        return;
    }
    redeem::ClosePanel(AccountContPopAni.get());
    GameSave::SaveData& data = GameSave::Data();
    data.IsDonePayPalAccount = true;
    data.fistName = fistNameStr;
    data.lastName = lastNameStr;
    data.emailStr = std::string(redeem::TrimSpaces(emailNameStr));
    GameSave::Save();
    if (eng::ui::Label* l = payPayID_Txt.get()) l->setText(Holder(data));
}

void UIWithCrashWnd::ClickCloseWarningContBtn() {
    PlayTap();
    // Closes the warning only: the window stays open, so the game stays paused.
    redeem::ClosePanel(WaringContPopAni.get());
}

void UIWithCrashWnd::CloseMaskBg() {
    Show(maskBg.get(), false);
    Show(content.get(), false);
    Show(maskBg2.get(), true);
}

void UIWithCrashWnd::ShowReedomFaild() { redeem::PlayRedeemNotice(ReedomFaildTex.get(), pos); }
