/*
 * Fades a layer in and out and turns a spinner while something is awaited. Init starts the fade-in
 * and the timer, onUpdate counts towards TimeOut, and Close fades out and then deactivates the
 * object. Both fades use this component as their target, so each of the two calls can kill the
 * other's fade first.
 */
#include "services/ads/ui_loading_blocker.h"

#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace VornNative::Ads {

void UILoadingBlocker::onCreate() {
    if (!group) group = eng::Ref<eng::ui::OpacityGroup>(gameObject()->getComponent<eng::ui::OpacityGroup>());
}

void UILoadingBlocker::Init() {
    gameObject()->setActive(true);
    // A fade-out left running from Close would deactivate the object just shown again.
    eng::tween::kill(static_cast<eng::Object*>(this));
    if (eng::ui::OpacityGroup* g = group.get()) {
        g->setAlpha(0);
        eng::Ref<eng::ui::OpacityGroup> ref = group;
        // Unscaled: an advert freezes game time, and the overlay must still move.
        eng::tween::tweenFloat([ref] { return ref ? ref->alpha() : 0.f; },
                               [ref](float a) { if (ref) ref->setAlpha(a); }, 1, 0.5f)
            .target(this)
            .unscaled();
    }
    timer = 0;
    isOpen = true;
}

void UILoadingBlocker::onUpdate() {
    if (!isOpen) return;
    timer += eng::Time::unscaledDeltaTime();
    if (eng::GameObject* s = spinner.get()) {
        eng::Vec3 e = s->transform()->localEulerAngles();
        // One full turn a second: a 0.25 s frame subtracts 90 degrees.
        s->transform()->setLocalEulerAngles({e.x, e.y, e.z - 360.0f * eng::Time::unscaledDeltaTime()});
    }
    // The advertising manager fails the waiting request at the same moment.
    if (timer >= TimeOut) Close();
}

void UILoadingBlocker::Close() {
    // Cleared before the fade-out, so the timer and spinner stop at once while the object stays
    // active until the fade completes.
    isOpen = false;
    eng::tween::kill(static_cast<eng::Object*>(this));
    eng::ui::OpacityGroup* g = group.get();
    // With no group there is nothing to fade, so the object is hidden immediately.
    if (!g) {
        gameObject()->setActive(false);
        return;
    }
    eng::Ref<eng::ui::OpacityGroup> ref = group;
    eng::Ref<eng::GameObject> self(gameObject());
    eng::tween::tweenFloat([ref] { return ref ? ref->alpha() : 0.f; }, [ref](float a) { if (ref) ref->setAlpha(a); }, 0,
                           0.5f)
        .target(this)
        .unscaled()
        .onComplete([self] {
            if (eng::GameObject* go = self.get()) go->setActive(false);
        });
}

}  // namespace VornNative::Ads
