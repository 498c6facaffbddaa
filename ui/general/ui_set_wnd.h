// The settings window, opened by the HUD's "SetingBtn". It pauses the game
// while open and offers the music, sound and vibration switches and the
// language (in UISettingButton), and the privacy policy and terms of use.
//
// Timeline: Init raises "OnGamePause" and pops the window in; "Close_Btn"
// plays "btn_click", pops it out and raises "OnGameResume". Every press
// punches the pressed button (unless it is already tweening).
//
// One answer per opening: once closing, a second close does nothing. The
// switches and the language take effect, and are stored, on each press.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "framework/singletons/modal_window.h"
#include "ui/general/ui_pop_animate.h"

class UISetWnd : public eng::Component, public VornUtils::IModalWindow {
public:
    eng::Ref<UIPopAnimate> _uipopAnimate;

    std::string typeName() const override { return "UISetWnd"; }
    void Init();
    void OnClickBtn(eng::GameObject* trans);

    bool IsAwaitingAnswer() const override { return open_; }
    bool IsOpen() const { return open_; }
    int Openings() const { return openings_; }

private:
    bool open_ = false;
    int openings_ = 0;
};
