/*
 * Copies a registered template or a living scene object and hands out copies posed like their
 * source. TakeCopy prefers the newest living copy on the caller's stack, falls back to
 * Instantiate, and ends in ApplyLocalPose. A template's pose is learned from the first copy made,
 * so Instantiate records what ApplyLocalPose later reads.
 */
#include "framework/pools/clone_source.h"

namespace VornUtils {

std::string CloneSource::name() const {
    if (template_) return template_->name();
    if (eng::GameObject* go = object_.get()) return go->name();
    return {};
}

eng::GameObject* CloneSource::Instantiate(eng::Transform* parent) const {
    if (template_) {
        eng::GameObject* go = eng::instantiate(template_, parent);
        // Read before the caller can move the copy, and recorded once, so later copies get the
        // built pose even after the first has moved or gone.
        if (go && !templatePose_) {
            const eng::Transform* t = go->transform();
            templatePose_ = Pose{t->localScale(), t->localPosition(), t->localRotation()};
        }
        return go;
    }
    if (eng::GameObject* original = object_.get()) return eng::instantiate(original, parent);
    return nullptr;
}

eng::GameObject* CloneSource::TakeCopy(std::vector<eng::Ref<eng::GameObject>>& stack, eng::Transform* parent) const {
    eng::GameObject* go = nullptr;
    // With a stack of A, B and a destroyed C on top, C is dropped, B is taken and A stays for the
    // next call.
    while (!go && !stack.empty()) {
        go = stack.back().get();
        stack.pop_back();
        if (go && go->isDestroying()) go = nullptr;
    }
    if (!go) go = Instantiate(parent);
    if (!go) return nullptr;
    go->setActive(true);
    eng::Transform* t = go->transform();
    if (t->parent() != parent) t->setParent(parent, false);
    ApplyLocalPose(t);
    return go;
}

void CloneSource::ApplyLocalPose(eng::Transform* t) const {
    if (template_) {
        if (!templatePose_) return;  // no copy made yet: nothing to differ from
        t->setLocalScale(templatePose_->scale);
        t->setLocalRotation(templatePose_->rotation);
        t->setLocalPosition(templatePose_->position);
    } else if (eng::GameObject* original = object_.get()) {
        const eng::Transform* o = original->transform();
        t->setLocalScale(o->localScale());
        t->setLocalRotation(o->localRotation());
        t->setLocalPosition(o->localPosition());
    }
}

}  // namespace VornUtils
