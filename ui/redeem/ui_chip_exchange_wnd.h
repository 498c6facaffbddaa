// The prize chip exchange: the player's chips toward the nine prizes, and
// three ways to get more: a seven-day sign-in gift (one a calendar day,
// opened from the HUD's daily button), one free chip a day for each of six
// prizes after a rewarded video, and eleven tasks paid once each as the
// level grows (task i once the level passes 10 + 4 i). It pauses the game
// while open.
//
// Timeline: Init(isSign) fills the four grids and pops the window in. As the
// sign-in on a new day it takes the next gift of the cycle: day 1 at once,
// days 2 ... 7 in the sign-in reward window opened over this one. A free
// chip opens the generic reward window, which claims by itself after 3 s,
// and closes this one; a task claim or the back button closes it too.
//
// Nothing is lost or paid twice: a gift or a free chip is marked and credited
// in one save, right after the window that shows it has opened (its bars read
// the count before the credit); the window's close only announces
// "OnGetPieces". A task is marked and credited in one save as well.
//
// Template wiring (scenes/chip_exchange_window.cpp): DailyClaimGrid 7 day
// entries (child 0 a UISwitchChild, 0 ... 8 the prize icons and 9 the claimed
// mark; child 1 the day text; child 2 the amount); MyPrizeGrid 9 prize entries
// (child 1 the name; child 2 a group of a fill picture and the count text);
// BibblePuzzleGrid 6 free-chip buttons (child 1 carries a GreyOut); taskGrid
// 11 task entries (child 0 the claim button with a GreyOut and a UISwitchChild,
// 0 claimable and 1 claimed; child 1 the goal; child 2 the reward).
//
// One answer per opening: after a free chip, a task or the back button the
// window takes no other press until it is opened again.
#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/push_button.h"
#include "framework/singletons/modal_window.h"
#include "ui/general/ui_pop_animate.h"
#include "ui/redeem/chip_tables.h"

class UIChipExchangeWnd : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr int kClaimedMark = 9;  // the day icon of a day already signed

    eng::Ref<eng::ui::PushButton> backBtn;
    eng::Ref<eng::GameObject> DailyClaimGrid;
    eng::Ref<eng::GameObject> MyPrizeGrid;
    eng::Ref<eng::GameObject> BibblePuzzleGrid;
    eng::Ref<eng::GameObject> taskGrid;
    eng::Ref<UIPopAnimate> popAnimate;
    std::array<int, chips::kTaskCount> taskAwardPieceNumArry = chips::kTaskAwardPieces;
    static constexpr const std::array<chips::GiftPiece, 7>& GiftPieces = chips::kGiftPieces;

    std::string typeName() const override { return "UIChipExchangeWnd"; }
    void onCreate() override;
    void onDisable() override;

    void Init(bool isSign);
    void ClickCloseBtn();
    void ClickAdsGetChipBtn(int index);
    void GetChip(int index);
    void ClickTaskBtn(int taskIndex);
    void GetGiftPiece(int pieceId, int amount);

    bool IsOpen() const { return open_; }
    bool IsSign() const { return isSign_; }
    bool IsVideoPending() const { return videoPending_; }
    int Openings() const { return openings_; }
    bool IsAwaitingAnswer() const override { return open_ && !answered_; }
    // What that opening showed a player: the first day's gift, paid without a
    // window (amount 0: none), and the task claimed (-1: none).
    chips::GiftPiece SilentGift(int opening) const {
        return silentGiftOpening_ == opening ? silentGift_ : chips::GiftPiece{0, 0};
    }
    int ClaimedTask(int opening) const { return claimedOpening_ == opening ? claimedTask_ : -1; }

private:
    void FillPrizes();
    void FillDays();
    void FillFreeChips();
    void FillTasks();
    // The sign-in of a new day: the next gift of the cycle, marked and paid in one save.
    void SignIn();
    // Marks the day signed and credits the gift, in one save.
    void TakeGift(int day, int prize, int amount);
    bool TakeAnswer();
    void Closed();

    int openings_ = 0;
    bool open_ = false;
    bool answered_ = false;
    bool isSign_ = false;
    bool videoPending_ = false;
    bool giftPending_ = false;  // the gift's window is asked for; its day is not marked yet
    bool bound_ = false;
    int silentGiftOpening_ = -1;
    chips::GiftPiece silentGift_{0, 0};
    int claimedOpening_ = -1, claimedTask_ = -1;
};
