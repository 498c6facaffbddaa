// The short window an opened award box shows: it draws one of three free
// plays (0 the prize wheel, 1 the slot machine, 2 a scratch ticket), shows its
// picture for 1.5 s, then opens the chosen window with its own start button
// hidden and, 0.5 s later, plays it once for free; then it pops out. The chosen
// window pays, closes and resumes the game as usual; this one raises no resume.
//
// It waits for no answer: the bot and the other windows see it on top and wait.
// Template "ui/UIAwardWnd" (scenes/award_window.cpp): `frameIndex` with the
// three pictures, `uIPopAnimate` playing its out-animation on PopEnd.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"
#include "framework/singletons/modal_window.h"
#include "framework/widgets/ui_frame_index.h"
#include "ui/general/ui_pop_animate.h"

class UIAwardWnd : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kPlaySeconds = 0.5f;

    eng::Ref<VornUtils::UIFrameIndex> frameIndex;
    eng::Ref<UIPopAnimate> uIPopAnimate;
    int awardIndex = 0;

    std::string typeName() const override { return "UIAwardWnd"; }
    void onDisable() override;

    void Init();
    void OnClickBtn();

    bool IsAwaitingAnswer() const override { return false; }
    bool IsOpen() const { return open_; }
    int Openings() const { return openings_; }

private:
    eng::Sequence HandOver(int opening);
    eng::Sequence FreePlay(int opening);
    void Close();

    bool open_ = false;
    int openings_ = 0;
};
