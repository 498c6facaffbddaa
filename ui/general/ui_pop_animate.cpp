/*
 * Animates a window in and out: its content moves, scales or turns while the group's alpha fades,
 * and a dark picture fades in on entry. CaptureRest stores the pose and alphas that the entry ends
 * at, so it must run before anything here alters them. The animation tweens go through Track into
 * running_, and a new animation, a disable or a destroy first empties that list with KillRunning.
 * An exit starts from PopEnd or the automatic end and finishes in FinishClose, which hides or
 * destroys the window and then runs the stored action.
 */
#include "ui/general/ui_pop_animate.h"

#include "engine/base/log.h"
#include "engine/render/screen.h"
#include "framework/singletons/ui_manager.h"

namespace tw = eng::tween;

namespace {

constexpr float kDestroyDelay = 0.1f;

eng::Vec3 axisOf(UIPopAnimate::ANIMATE_STATE k) {
    switch (k) {
        case UIPopAnimate::ANIMATE_STATE::ROTATE_X: return {1, 0, 0};
        case UIPopAnimate::ANIMATE_STATE::ROTATE_Y: return {0, 1, 0};
        default: return {0, 0, 1};
    }
}

// Maps 0.5 to no turn, 0.75 to 90 degrees and 0 to -180.
float turnOf(float v) { return (v - 0.5f) * 360.0f; }

}  // namespace

void UIPopAnimate::onCreate() { CaptureRest(); }

void UIPopAnimate::CaptureRest() {
    // Each piece once, the first time it is there (a template may wire the
    // content after adding the component).
    if (!restCaptured_)
        if (eng::Transform* t = Content()) {
            rest_ = {t->localPosition(), t->localScale(), t->localRotation()};
            restCaptured_ = true;
        }
    if (!darkCaptured_)
        if (eng::ui::Picture* dark = darkImage.get()) {
            restDarkAlpha_ = dark->alpha();
            darkCaptured_ = true;
        }
    // Marked as captured even without a group. canvasGroup may add one later and set it to 0, and
    // reading that would make the rest alpha 0.
    if (!alphaCaptured_) {
        if (auto* group = gameObject()->getComponent<eng::ui::OpacityGroup>()) restAlpha_ = group->alpha();
        alphaCaptured_ = true;
    }
}

eng::Transform* UIPopAnimate::Content() {
    eng::GameObject* c = content.get();
    return c ? c->transform() : nullptr;
}

eng::ui::OpacityGroup* UIPopAnimate::canvasGroup() {
    if (auto* group = gameObject()->getComponent<eng::ui::OpacityGroup>()) return group;
    return gameObject()->addComponent<eng::ui::OpacityGroup>();
}

void UIPopAnimate::onEnable() {
    if (!isAutoStartAnimate) return;
    CaptureRest();
    if (delayEndTime <= 0) {
        OnPlayAnimationIn();
        return;
    }
    // With isFade clear the window stays transparent through the wait, until the entry fades it
    // up.
    canvasGroup()->setAlpha(isFade ? 1.0f : 0.0f);
    KillRunning();
    pending_ = eng::startSequence(this, After(delayStartTime, true));
}

void UIPopAnimate::onDisable() {
    // Hidden by anyone: nothing keeps moving it, and it reopens from its rest pose.
    KillRunning();
    RestorePose();
    SetClosing(false);
}

void UIPopAnimate::onDestroy() {
    KillRunning();
    SetClosing(false);
}

// closing_ changes before the manager is told, and a repeated call with the same value tells it
// nothing, so start and end notices alternate.
void UIPopAnimate::SetClosing(bool closing) {
    const bool was = closing_;
    closing_ = closing;
    if (was == closing) return;
    // The window manager holds other windows back while this one pops out.
    if (VornUtils::UIManager* manager = VornUtils::UIManager::Instance.get()) manager->NoteClosing(gameObject(), closing);
}

eng::Sequence UIPopAnimate::After(float seconds, bool in) {
    if (seconds <= 0) co_await eng::nextFrame();
    else if (isDt) co_await eng::waitUnscaled(seconds);
    else co_await eng::wait(seconds);
    // Forgotten before playing: both animations call KillRunning, which would otherwise stop this
    // very sequence while it runs.
    pending_ = {};
    if (in) OnPlayAnimationIn();
    else OnPlayAnimationOut();
}

void UIPopAnimate::KillRunning() {
    if (pending_) eng::stopSequence(pending_);
    pending_ = {};
    // Moved out first: killing runs callbacks that may start new tweens.
    std::vector<tw::Tween> running = std::move(running_);
    running_.clear();
    for (tw::Tween& t : running) t.kill();
}

void UIPopAnimate::Track(tw::Tween t) {
    t.unscaled(isDt);
    running_.push_back(t);
}

void UIPopAnimate::RestorePose() {
    // Angle starts from angle_, so it must be reset together with the rotation.
    angle_ = 0;
    if (eng::Transform* t = Content()) {
        t->setLocalPosition(rest_.position);
        t->setLocalScale(rest_.scale);
        t->setLocalRotation(rest_.rotation);
    }
    if (eng::ui::Picture* dark = darkImage.get()) dark->setAlpha(restDarkAlpha_);
    // Never adds a group here: this also runs while the window is destroyed.
    if (!isFade)
        if (auto* group = gameObject()->getComponent<eng::ui::OpacityGroup>()) group->setAlpha(restAlpha_);
}

tw::Tween UIPopAnimate::Angle(eng::Transform* t, eng::Vec3 axis, float to, float d) {
    // Each step is applied to the rest rotation, not added to the last step, so no error builds
    // up. An ease value of 1.5 makes turnOf give 360, a full visible turn, though the start and
    // end rotations look the same.
    eng::Quat base = rest_.rotation;
    // A plain float: the turn covers the plain difference of the angles, never
    // the short way round.
    return tw::tweenFloat(angle_, to, d,
                          [this, t, axis, base](float a) {
                              angle_ = a;
                              t->setLocalRotation(base * eng::Quat::euler(axis * a));
                          })
        .target(t->gameObject());
}

void UIPopAnimate::OnPlayAnimationIn() {
    CaptureRest();
    KillRunning();
    // Reopening during an exit cancels it: KillRunning has stopped its tweens, and this tells the
    // manager that the close is over.
    SetClosing(false);
    const float d = speedPopIn, v = easeValuePopIn;
    if (eng::ui::Picture* dark = darkImage.get()) {
        dark->setAlpha(0);
        Track(tw::tweenFloat(0.0f, restDarkAlpha_, d, [dark](float a) { dark->setAlpha(a); }).target(dark->gameObject()));
    }
    if (!isFade) {
        eng::ui::OpacityGroup* group = canvasGroup();
        group->setAlpha(0);
        Track(tw::tweenFloat(0.0f, restAlpha_, d, [group](float a) { group->setAlpha(a); }).target(gameObject()));
    }
    tw::Tween motion = ContentIn(animatePopIn, d, v);
    // Without content the fades still run, but no automatic end is scheduled.
    if (!motion.isActive()) return;
    motion.ease(easePopIn);
    if (isAutoEndAnimate) motion.onComplete([this] { ScheduleOut(); });
    Track(motion);
}

tw::Tween UIPopAnimate::ContentIn(ANIMATE_STATE kind, float d, float v) {
    eng::Transform* t = Content();
    if (!t) {
        eng::log::warnf("UIPopAnimate", "'{}' has no content to animate", gameObject()->name());
        return {};
    }
    // Position and rotation go back to rest first, because an interrupted animation may have left
    // them partway; each case below sets the scale.
    t->setLocalPosition(rest_.position);
    t->setLocalRotation(rest_.rotation);
    angle_ = 0;
    const float H = static_cast<float>(eng::Screen::height()), W = static_cast<float>(eng::Screen::width());
    const eng::Vec3 p = rest_.position;
    auto startAt = [&](eng::Vec3 at) {
        // The slide starts level with the content's depth in the world.
        at.z = t->position().z;
        t->setLocalPosition(at);
    };
    switch (kind) {
        case ANIMATE_STATE::SCALE:
            // A value of 0.3 starts at 0.7 of the rest scale and 1 starts at nothing; SPREAD at
            // 0.5 starts at 3.5 times.
            t->setLocalScale(rest_.scale * (1 - v));
            return tw::scale(t, rest_.scale, d);
        case ANIMATE_STATE::SPREAD:
            t->setLocalScale(rest_.scale * (5 * v + 1));
            return tw::scale(t, rest_.scale, d);
        case ANIMATE_STATE::ROTATE_X:
        case ANIMATE_STATE::ROTATE_Y:
        case ANIMATE_STATE::ROTATE_Z: {
            t->setLocalScale(rest_.scale);
            eng::Vec3 axis = axisOf(kind);
            angle_ = turnOf(v);
            t->setLocalRotation(rest_.rotation * eng::Quat::euler(axis * angle_));
            return Angle(t, axis, 0, d);
        }
        // The name gives the direction of travel: with v 1 and a height of 1080 the content starts
        // 1080 below its rest place and rises. ContentOut keeps that direction and ends 1080
        // above.
        case ANIMATE_STATE::MOVE_UP:
            t->setLocalScale(rest_.scale);
            startAt({p.x, p.y - v * H, p.z});
            return tw::moveLocalY(t, p.y, d);
        case ANIMATE_STATE::MOVE_DOWN:
            t->setLocalScale(rest_.scale);
            startAt({p.x, p.y + v * H, p.z});
            return tw::moveLocalY(t, p.y, d);
        case ANIMATE_STATE::MOVE_RIGHT:
            t->setLocalScale(rest_.scale);
            startAt({p.x - v * W, p.y, p.z});
            return tw::moveLocalX(t, p.x, d);
        case ANIMATE_STATE::MOVE_LEFT:
            t->setLocalScale(rest_.scale);
            startAt({p.x + v * W, p.y, p.z});
            return tw::moveLocalX(t, p.x, d);
        default:
            t->setLocalScale(rest_.scale);
            return tw::scale(t, rest_.scale, d);
    }
}

void UIPopAnimate::ScheduleOut() {
    if (!isActiveAndEnabled()) return;
    pending_ = eng::startSequence(this, After(delayEndTime, false));
}

void UIPopAnimate::PopEnd(std::function<void()> action) {
    // Stored even during a close, so the latest action replaces the earlier one and runs when that
    // close finishes.
    callbackAction = std::move(action);
    if (closing_) return;
    OnPlayAnimationOut();
}

void UIPopAnimate::PopEnd() {
    // Clears the action even during a close, which then ends without running it. With isEndPlay
    // clear no exit starts.
    callbackAction = nullptr;
    if (closing_ || !isEndPlay) return;
    OnPlayAnimationOut();
}

void UIPopAnimate::OnPlayAnimationOut() {
    CaptureRest();
    KillRunning();
    SetClosing(true);
    const float d = speedPopOut, v = easeValuePopOut;
    if (!isFade) {
        eng::ui::OpacityGroup* group = canvasGroup();
        // Reads the current alpha as its start, so an exit that interrupts the entry fades on from
        // there without a jump.
        Track(tw::tweenFloat([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, 0.0f, d)
                  .target(gameObject()));
    }
    tw::Tween motion = ContentOut(animatePopOut, d, v);
    if (!motion.isActive()) {
        // Nothing to move: the close still ends, after the same time.
        motion = tw::callAfter(d, nullptr).target(gameObject());
    }
    motion.onComplete([this] { FinishClose(); });
    Track(motion);
}

tw::Tween UIPopAnimate::ContentOut(ANIMATE_STATE kind, float d, float v) {
    eng::Transform* t = Content();
    if (!t) return {};
    const float H = static_cast<float>(eng::Screen::height()), W = static_cast<float>(eng::Screen::width());
    const eng::Vec3 p = rest_.position;
    switch (kind) {
        case ANIMATE_STATE::SCALE: return tw::scale(t, rest_.scale * (1 - v), d);
        case ANIMATE_STATE::SPREAD: return tw::scale(t, rest_.scale * (5 * v + 1), d).ease(easePopOut);
        case ANIMATE_STATE::ROTATE_X:
        case ANIMATE_STATE::ROTATE_Y:
        case ANIMATE_STATE::ROTATE_Z: return Angle(t, axisOf(kind), turnOf(v), d).ease(easePopOut);
        case ANIMATE_STATE::MOVE_UP: return tw::moveLocalY(t, p.y + v * H, d).ease(easePopOut);
        case ANIMATE_STATE::MOVE_DOWN: return tw::moveLocalY(t, p.y - v * H, d).ease(easePopOut);
        case ANIMATE_STATE::MOVE_RIGHT: return tw::moveLocalX(t, p.x + v * W, d).ease(easePopOut);
        case ANIMATE_STATE::MOVE_LEFT: return tw::moveLocalX(t, p.x - v * W, d).ease(easePopOut);
        default: return tw::scale(t, rest_.scale, d);
    }
}

void UIPopAnimate::FinishClose() {
    // Cleared, not killed: this runs from the completion of a tween in the list. It also leaves
    // onDisable no tween to kill when the window is deactivated below.
    running_.clear();
    SetClosing(false);
    // Taken out before the window is hidden, so the action may itself call PopEnd and store a new
    // one.
    std::function<void()> action = std::move(callbackAction);
    callbackAction = nullptr;
    // isFadeOutDisable wins when both flags are set, and with neither the window is hidden too; it
    // is destroyed only with isFadeOutDestroy alone.
    if (isFadeOutDisable || !isFadeOutDestroy) {
        // Deactivating restores the rest pose (onDisable) before the action
        // runs, so an action that reopens the window starts it afresh.
        gameObject()->setActive(false);
        RestorePose();
    } else {
        eng::GameObject* window = gameObject();
        if (VornUtils::UIManager* manager = VornUtils::UIManager::Instance.get()) manager->RetireWindow(window);
        // The destroy waits kDestroyDelay, so the action below runs before it.
        eng::Ref<eng::GameObject> doomed(window);
        tw::callAfter(kDestroyDelay, [doomed] { eng::destroy(doomed.get()); }).target(window).unscaled(isDt);
    }
    if (action) action();
}
