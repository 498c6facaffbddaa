// The withdrawal window of the currency bar's cash button: the coin balance
// against nine cash-out cards, the payout account form (first name, last
// name, e-mail address) and a warning that says how much is still missing.
// Nothing is ever sent anywhere and no currency is taken: a cash request only
// informs, and the redeem buttons only show the floating "redeem failed"
// notice. The account is kept in the save record.
//
// Timeline: Init fills the cards, pops the main panel in (side panels, the
// form and the warning hidden) and pauses the game; "MainBackBtn" closes it
// and resumes the game, the one way out that does. Every side panel and the
// form have a close of their own that saves nothing.
//
// Cash request on card i: without an account it opens the form; else cards
// 0..3 set the card's coin need against green coins ("redeem_waring_paypal"),
// cards 4 on against coins ("redeem_waring_Aamazon"); a card with nothing
// missing shows the notice instead.
//
// One answer: the back button, once per opening.
//
//   UIManager::Instance->OpenWindow<UIWithCrashWnd>([](UIWithCrashWnd* w) { w->Init(); });
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/label.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text_field.h"
#include "framework/singletons/modal_window.h"
#include "ui/general/ui_pop_animate.h"

class UIWithCrashWnd : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr int kPayPalCards = 4;  // cards 0..3 are worded for the green-coin payout
    static constexpr int kNameLimit = 64;   // characters in each name field
    static constexpr int kEmailLimit = 254;

    eng::Ref<UIPopAnimate> MainContPopAni;
    eng::Ref<UIPopAnimate> AccountContPopAni;
    eng::Ref<UIPopAnimate> RecordContPopAni;
    eng::Ref<UIPopAnimate> IsthonContPopAni;
    eng::Ref<UIPopAnimate> WaringContPopAni;
    eng::Ref<eng::ui::TextField> fistNameInput;
    eng::Ref<eng::ui::TextField> lastNameInput;
    eng::Ref<eng::ui::TextField> emailInput;
    eng::Ref<eng::GameObject> confrimWaring;
    eng::Ref<eng::ui::PushButton> confrim_Btn;
    eng::Ref<eng::ui::Label> payPayID_Txt;
    eng::Ref<eng::ui::Label> WaringDetalTxt;
    std::string fistNameStr, lastNameStr, emailNameStr;
    std::vector<eng::Ref<eng::ui::PushButton>> redoomBtnList;
    std::vector<int> cardNub;
    std::vector<eng::Ref<eng::ui::Label>> barTextList;
    eng::Ref<eng::GameObject> maskBg, content, maskBg2;  // the guide's highlight masks
    eng::Ref<eng::GameObject> PayPalItemText, lightIma;  // decoration
    eng::Ref<eng::GameObject> itemContent;    // card entries; child 2 of each is its title
    eng::Ref<eng::GameObject> ReedomFaildTex;  // the notice, with its own opacity group
    eng::Vec3 pos{};

    std::string typeName() const override { return "UIWithCrashWnd"; }
    void onStart() override;
    void onDisable() override;

    void Init();
    void OnClick(eng::GameObject* button);
    void OnClickCashBtn(int index);
    void ClickCloseWarningContBtn();
    void ConfrimBtnDet();
    void UpdateInputData();
    // The whole text, trimmed, is one address of at most 254 characters.
    static bool isEmail(const std::string& text);
    void CloseMaskBg();
    void ShowReedomFaild();

    bool IsOpen() const { return open_; }
    int Openings() const { return openings_; }
    // Cash requests made (every press of a card's cash button).
    int CashRequests() const { return cashRequests_; }
    bool IsAwaitingAnswer() const override;

    // What is missing for card `index` (0 at least): its need against green
    // coins for cards 0..3, against coins from card 4.
    float Missing(int index) const;

private:
    void Bind();
    void FillCards();
    void ShowHolder();
    void ClearForm();

    bool bound_ = false;
    bool open_ = false;
    bool posCaptured_ = false;
    int openings_ = 0;
    int cashRequests_ = 0;
};
