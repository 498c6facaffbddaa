// The scratch card: nine cells under a cover, opened from the HUD's scratch
// button or by an award box. Init deals a card (the prize drawn from
// probabArry; four random cells show it, five show decoys), locks it and
// pauses the game. The unlock button asks for a rewarded video
// (ClickGetBtn(true)); the award box unlocks for free (ClickGetBtn(false)).
// Unlocked, the finger rubs the cover: each stroke scratches the paint layer
// and marks the grid points of the target area under it. At 45 of the 100
// points the cover fades out (1 s), the prize cells light up, 2 s later the
// reward window pays (coins with a doubling video, or one chip granted by
// itself), and 1 s after that the card closes; a "nothing" card resumes the
// game as it closes.
//
// One answer per card: the close button closes and resumes until the reveal;
// from the reveal the prize is being paid and it does nothing until the card
// has closed itself. A video's late success after the card closed unlocks nothing.
//
// Wiring (scenes/ticket_window.cpp): IconGrid's nine children are the cells,
// each with child 0 (icon holder, whose child 0 is the icon picture with the
// amount text as its child 0) and child 1 (the win highlight); lockImage has
// its own UIPopAnimate; posGrid's six children are the finger's waypoints.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/sprite.h"
#include "framework/singletons/modal_window.h"
#include "ui/general/ui_pop_animate.h"
#include "ui/rewards/ticket/scratch_bonus.h"
#include "ui/rewards/ticket/scratch_painter.h"

class UITicket : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr int kCells = 9;
    static constexpr int kPrizeCells = 4;
    static constexpr int kCoinCode = 9;
    static constexpr int kNothingCode = 10;
    static constexpr int kRevealPoints = 45;  // of the grid's 100
    static constexpr float kCoverFade = 1.0f;
    static constexpr float kRewardDelay = 2.0f;
    static constexpr float kCloseDelay = 1.0f;

    eng::Ref<eng::GameObject> IconGrid;
    std::vector<eng::ui::SpritePtr> prizeArry;  // by prize code, 0-10
    eng::Ref<eng::ui::PushButton> GetBtn;
    eng::Ref<eng::ui::PushButton> CloseBtn;
    eng::Ref<UIPopAnimate> popAnimate;
    eng::Ref<ScratchBonus> bonus;
    eng::Ref<ScratchPainter> scratchPainter;
    float addPersent = 0.0f;
    int awardIndex = 0;
    int num = 1;
    std::array<int, kCells> awardIndexArry{0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::array<int, 11> probabArry{50, 50, 50, 50, 50, 50, 50, 50, 50, 549, 1};
    eng::Ref<eng::GameObject> adsImage;
    eng::Ref<eng::GameObject> lockImage;
    eng::Ref<eng::GameObject> finger;
    eng::Ref<eng::GameObject> posGrid;
    bool isPush = false;
    eng::tween::TweenSequence sequence;

    std::string typeName() const override { return "UITicket"; }
    void onStart() override;
    void onDisable() override;

    void Init();
    void ClickGetBtn(bool isAds);
    void ClickCloseBtn();
    void CanculateIntersects(const eng::ui::Rect& brushRect);
    void RefreshUI();
    int GetAwards();
    // The prize code a draw r (0-999) gives: the first whose running weight exceeds r.
    int AwardFor(int r) const;
    std::vector<int> GetIndexRandomNum(int minValue, int maxValue);
    void GetBtnResult();
    void DoFingerAni();

    // Open, not yet revealed or closed: its buttons and cover take the player.
    bool IsAwaitingAnswer() const override { return open_ && !revealed_ && !closing_; }
    bool IsRevealed() const { return revealed_; }
    bool IsVideoPending() const { return videoPending_; }
    int Openings() const { return openings_; }
    // Grid points of this card marked so far and those the text shows.
    int MarkedPoints() const;
    int ShownPoints() const { return shownPoints_; }

private:
    eng::Sequence AddAward(int opening);
    void Reveal();
    void CoverRevealed(int opening);
    void Close();
    void OpenReward();
    eng::GameObject* Cell(int i) const;

    int openings_ = 0;
    int shownPoints_ = 0;
    bool open_ = false;
    bool revealed_ = false;
    bool closing_ = false;
    bool videoPending_ = false;
    bool bound_ = false;
};
