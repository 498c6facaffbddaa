/*
 * Runs the floating notice as one tween sequence tied to its transform, and turns amounts into
 * short text. Starting and stopping both kill the tweens on the transform and on the opacity group
 * first, so no earlier run keeps moving or fading the notice. A null notice is ignored by both.
 */
#include "ui/redeem/redeem_notice.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/tween/tween.h"
#include "engine/ui/opacity_group.h"

namespace redeem {

void PlayRedeemNotice(eng::GameObject* notice, eng::Vec3 pos) {
    if (!notice) return;
    eng::Transform* t = notice->transform();
    auto* group = notice->getComponent<eng::ui::OpacityGroup>();
    // The run before ends here, without its end hiding the notice.
    eng::tween::kill(t);
    if (group) eng::tween::kill(group);
    notice->setActive(true);
    t->setLocalPosition(pos);
    t->setLocalScale(eng::Vec3::one() * kNoticeStartScale);
    // A run cut short during its fade leaves the group partly transparent, so the alpha is set
    // back too.
    if (group) group->setAlpha(1);

    eng::Ref<eng::ui::OpacityGroup> g(group);
    eng::Ref<eng::GameObject> self(notice);
    eng::tween::TweenSequence seq = eng::tween::sequence();
    seq.append(eng::tween::scale(t, eng::Vec3::one(), kNoticeGrow));
    seq.insert(kNoticeFadeAt, eng::tween::tweenFloat(1.0f, 0.0f, kNoticeFade, [g](float a) {
        if (eng::ui::OpacityGroup* og = g.get()) og->setAlpha(a);
    }));
    seq.insert(kNoticeFadeAt, eng::tween::moveLocal(t, pos + eng::Vec3{0, kNoticeRise, 0}, kNoticeFade));
    seq.onComplete([self] { if (eng::GameObject* go = self.get()) go->setActive(false); });
    // Targets the sequence at the transform, the key that the kill calls above and in
    // StopRedeemNotice use.
    seq.target(t);
}

void StopRedeemNotice(eng::GameObject* notice, eng::Vec3 pos) {
    if (!notice) return;
    eng::tween::kill(notice->transform());
    if (auto* group = notice->getComponent<eng::ui::OpacityGroup>()) eng::tween::kill(group);
    notice->transform()->setLocalPosition(pos);
    notice->setActive(false);
}

std::string AmountText(double value) {
    // NaN, infinities and sizes from 1e15 up take the two-decimal path below.
    if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::floor(value))
        return fmt::format("{:.0f}", value);
    // 12.5 gives "12.50" and then "12.5"; 0.001 gives "0.00", then "0." and at last "0".
    std::string s = fmt::format("{:.2f}", value);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace redeem
