// The cash-out offers of the currency bar's green-coin button: six offers,
// three paid from green coins and three from coins, each with the player's
// balance against its need (the bar full at and beyond it). An exchange button
// only shows the floating "redeem failed" notice: no offer is carried out and
// nothing is taken. "QBtn" opens the instructions, "logBtn" the records, each
// with a close of its own; "MainBackBtn" closes the window.
//
// Timeline: Init pops the main panel in, hides the side panels and fills the
// offers. The game is not paused while it is open; its back button raises
// "OnGameResume" as it closes.
//
// One answer: the back button, once per opening; exchange presses in between
// only show the notice.
//
//   UIManager::Instance->OpenWindow<UICoinTxWnd>([](UICoinTxWnd* w) { w->Init(); });
#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/label.h"
#include "engine/ui/push_button.h"
#include "framework/singletons/modal_window.h"
#include "ui/general/ui_pop_animate.h"

class UICoinTxWnd : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr int kOffers = 6;
    static constexpr int kGreenOffers = 3;  // offers 0..2 are paid from green coins

    eng::Ref<UIPopAnimate> MainContPopAni;
    eng::Ref<UIPopAnimate> RecordContPopAni;
    eng::Ref<UIPopAnimate> IsthonContPopAni;
    eng::Ref<UIPopAnimate> WaringContPopAni;  // built with the window; nothing here opens it
    eng::Ref<eng::ui::PushButton> backBtn;
    eng::Ref<eng::GameObject> itemGrid;        // the six offer entries, in order
    eng::Ref<eng::GameObject> ReedomFaildTex;  // the notice, with its own opacity group
    std::vector<eng::Ref<eng::ui::PushButton>> exchangeBtnList;
    std::vector<eng::Ref<eng::ui::Label>> txNumTextList;
    std::array<int, kOffers> txNumArry{300, 500, 1000, 300, 500, 1000};
    std::array<int, kOffers> exNumArry{300, 500, 1000, 500000, 800000, 1500000};
    eng::Vec3 pos{};

    std::string typeName() const override { return "UICoinTxWnd"; }
    void onStart() override;
    void onDisable() override;

    void Init();
    void OnClick(eng::GameObject* button);
    void ShowReedomFaild();

    bool IsOpen() const { return open_; }
    int Openings() const { return openings_; }
    bool IsAwaitingAnswer() const override;

    // "$ 300.00" for the green-coin offers, "$ 300" for the coin offers.
    static std::string PayoutText(int offer, int dollars);

private:
    void Bind();
    void FillOffers();

    bool bound_ = false;
    bool posCaptured_ = false;
    bool open_ = false;
    int openings_ = 0;
};
