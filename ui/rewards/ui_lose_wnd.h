// The game-over window, opened by the HUD when cubes have lain outside the play
// zone for 15 s. It shows the score and the best score and offers two ways on:
// continue the same level after a rewarded video, or start over from level 7.
// It does not pause the game. The decline group (thanskBtn) pops in after 3 s;
// the start-over button, body and label together, fades in from 3 s to 4 s and
// works from the start.
//
// One answer per opening: a start over, a win or a video's late success after
// another answer does nothing more.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/push_button.h"
#include "framework/singletons/modal_window.h"
#include "framework/widgets/ui_roll_number.h"
#include "ui/general/ui_pop_animate.h"

class GameRoot;

class UILoseWnd : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr float kThanksDelay = 3.0f;
    static constexpr float kStartOverFadeDelay = 3.0f;
    static constexpr float kStartOverFade = 1.0f;
    static constexpr float kRestartGap = 0.05f;

    eng::Ref<VornUtils::UIRollNumber> _coreRolnub;
    eng::Ref<eng::ui::Label> BestCore;
    eng::Ref<eng::GameObject> thanskBtn;
    eng::Ref<GameRoot> gameroot;
    eng::Ref<UIPopAnimate> _uipopanimate;
    eng::Ref<eng::ui::PushButton> overagainBtn;
    float _time = kThanksDelay;

    std::string typeName() const override { return "UILoseWnd"; }
    void onUpdate() override;
    void onDisable() override;

    void Init();
    void OnClickBtn(eng::GameObject* trans);
    // A level won meanwhile closes the window without an answer of its own.
    void CloseForWin();

    bool IsOpen() const { return open_; }
    bool IsAwaitingAnswer() const override { return open_ && !answered_; }
    int Openings() const { return openings_; }
    // A continue video was asked for in this opening and has not answered.
    bool IsVideoPending() const { return videoPending_; }

private:
    void Continue();
    void StartOver();
    eng::Sequence StartOverFadeIn(int opening);
    void SetStartOverAlpha(float a);
    eng::Sequence Restart(bool resetProgress);
    GameRoot* Root();

    int openings_ = 0;
    bool open_ = false;
    bool answered_ = false;
    bool videoPending_ = false;
};
