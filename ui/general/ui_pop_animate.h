// How a window opens and closes: on activation the content panel plays an
// in-animation (scale, spread, turn about one axis, or a slide from a screen
// side) while the whole window and its dark backdrop fade in; the matching
// out-animation ends by deactivating or destroying the window and then runs
// the caller's completion action. Each template picks kinds, eases, durations
// and strengths; the defaults below apply where it sets nothing.
//
//   UIManager::Instance->GetWindow<UILevelDone>();      // pops in by itself
//   pop->PopEnd([] { GameRoot::BeginLevel(); });       // pops out, then runs
//
// Wiring (see scenes/window_skeleton): on the window root, which gets an
// OpacityGroup if it has none; `content` the panel that moves; `darkImage` an
// optional full-screen backdrop. The content's pose and the backdrop's opacity
// are read once, when the component is created, and every animation starts
// from them, so an interrupted opening never leaves the panel off its place.
//
// Closing ends in one of two ways: with isFadeOutDisable, or with neither
// flag set, the window is deactivated and its content put back in its rest
// pose; otherwise (isFadeOutDestroy) it is destroyed 0.1 s later and the
// window manager hands out a fresh copy meanwhile. Either way callbackAction
// runs once, right after.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/picture.h"

class UIPopAnimate : public eng::Component {
public:
    enum class ANIMATE_STATE : int {
        NONE = 0,
        FADE = 1,
        SCALE = 2,
        SPREAD = 3,
        ROTATE_X = 4,
        ROTATE_Y = 5,
        ROTATE_Z = 6,
        MOVE_UP = 7,
        MOVE_DOWN = 8,
        MOVE_RIGHT = 9,
        MOVE_LEFT = 10,
    };
    using Ease = eng::tween::Ease;

    std::string typeName() const override { return "UIPopAnimate"; }

    eng::Ref<eng::ui::Picture> darkImage;  // backdrop faded in to its template opacity
    eng::Ref<eng::GameObject> content;     // the panel that moves
    bool isDt = false;                     // unscaled time (game time scale ignored)
    bool isAutoStartAnimate = true;        // pop in whenever activated
    ANIMATE_STATE animatePopIn = ANIMATE_STATE::SCALE;
    Ease easePopIn = Ease::InOutBack;
    float speedPopIn = 0.5f;
    float easeValuePopIn = 0.3f;
    bool isEndPlay = true;        // PopEnd() without an action pops out
    bool isAutoEndAnimate = true;  // pop out by itself after popping in
    ANIMATE_STATE animatePopOut = ANIMATE_STATE::SCALE;
    Ease easePopOut = Ease::InOutBack;
    float speedPopOut = 0.5f;
    float easeValuePopOut = 0.3f;
    float delayStartTime = 0;    // before the automatic pop-in (0: next frame)
    float delayEndTime = 0.5f;   // before the automatic pop-out; <= 0 pops in at once
    bool isFadeOutDestroy = true;
    bool isFadeOutDisable = false;  // wins over destroy
    bool isFade = false;            // true: the window's opacity is left alone
    std::function<void()> callbackAction;  // run once when the current close ends

    // The window root's opacity group (added when missing).
    eng::ui::OpacityGroup* canvasGroup();

    void PopStart() { OnPlayAnimationIn(); }
    // Pops out and runs action when closed. During a close it only replaces the action.
    void PopEnd(std::function<void()> action);
    // Clears the action; pops out only when isEndPlay (during a close: nothing more).
    void PopEnd();
    void OnPlayAnimationIn();
    void OnPlayAnimationOut();

    bool IsClosing() const { return closing_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Pose {
        eng::Vec3 position, scale = eng::Vec3::one();
        eng::Quat rotation = eng::Quat::identity();
    };
    void CaptureRest();
    void KillRunning();
    void RestorePose();
    eng::Transform* Content();
    eng::tween::Tween ContentIn(ANIMATE_STATE kind, float d, float v);
    eng::tween::Tween ContentOut(ANIMATE_STATE kind, float d, float v);
    eng::tween::Tween Angle(eng::Transform* t, eng::Vec3 axis, float to, float d);
    void Track(eng::tween::Tween t);
    void ScheduleOut();
    void FinishClose();
    void SetClosing(bool closing);
    eng::Sequence After(float seconds, bool in);

    Pose rest_;
    float restDarkAlpha_ = 1;
    float restAlpha_ = 1;
    float angle_ = 0;  // current turn about the animated axis
    bool restCaptured_ = false, darkCaptured_ = false, alphaCaptured_ = false;
    bool closing_ = false;
    std::vector<eng::tween::Tween> running_;
    eng::SequenceHandle pending_;
};
