/*
 * Plays a short scale, rotation or fade effect on its own object when RunTween is called. RunTween
 * builds one tween for the current type, tags it with the game object and holds isTween true until
 * that tween completes or is killed. The tag also lets onDestroy stop a run whose callbacks point
 * at this component. onStart records the scale that the punch resets to, so it has to run first.
 */
#include "ui/general/preset_tween.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "engine/tween/tween.h"
#include "engine/ui/visual.h"

namespace tw = eng::tween;

namespace {
constexpr int kVibrato = 10;
constexpr float kElasticity = 1;
}  // namespace

void PresetTween::onStart() { _scale = transform()->localScale(); }

void PresetTween::onDestroy() { tw::kill(gameObject()); }

void PresetTween::RunTween() {
    if (isTween) return;
    eng::Transform* t = transform();
    eng::GameObject* go = gameObject();
    auto* graphic = go->getComponent<eng::ui::Visual>();
    auto alphaTo = [graphic](float to, float d) {
        return tw::tweenAlpha([graphic] { return graphic->color(); }, [graphic](eng::Color c) { graphic->setColor(c); },
                              to, d);
    };
    tw::Tween run;
    switch (type) {
        case TweenType::PunchRotate:
            run = tw::punchRotation(t, eng::Vec3{0, 0, 30} * power, duration, kVibrato, kElasticity);
            break;
        case TweenType::FadeInOut:
        case TweenType::FadeWave:
            if (!graphic) {
                eng::log::warnf("PresetTween", "'{}' has no picture or label to fade", go->name());
                return;
            }
            if (type == TweenType::FadeInOut) {
                // With power 0.3 the alpha falls to 0.7 in the first half and returns to 1 in the
                // second; a power of 1 or more fades right out.
                run = tw::sequence()
                          .append(alphaTo(std::clamp(1 - power, 0.0f, 1.0f), duration / 2))
                          .append(alphaTo(1, duration / 2));
            } else {
                // The wave grows from nothing to 1 + power and ends at alpha 0.
                t->setLocalScale(eng::Vec3::zero());
                run = tw::sequence()
                          .append(alphaTo(1, duration / 2))
                          .append(alphaTo(0, duration / 2))
                          .insert(0, tw::scale(t, 1 + power, duration));
            }
            break;
        case TweenType::PunchScale:
        default:
            t->setLocalScale(_scale);
            run = tw::punchScale(t, eng::Vec3{0.1f, 0.1f, 0.1f} * power, duration, kVibrato, kElasticity);
            break;
    }
    // Returning before isTween is set matters: without a live tween no callback would clear it.
    if (!run.isActive()) return;
    isTween = true;
    // Killed (by object, or with it) counts as ended too, so the effect can run again.
    run.target(go).onComplete([this] { isTween = false; }).onKill([this] { isTween = false; });
}
