// What a pool copies: a registered template, or a scene object (copied through
// the template it was built from; see eng::instantiate).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"

namespace VornUtils {

class CloneSource {
public:
    CloneSource() = default;
    CloneSource(std::nullptr_t) {}
    CloneSource(std::shared_ptr<eng::Template> t) : template_(std::move(t)) {}
    CloneSource(eng::GameObject* go) : object_(go) {}

    // A template, or a scene object that still lives.
    explicit operator bool() const { return template_ || object_; }
    eng::GameObject* object() const { return object_.get(); }
    const std::shared_ptr<eng::Template>& asTemplate() const { return template_; }
    // The name copies take when named exactly: the template's or the object's.
    std::string name() const;

    // A new copy under parent (local values kept), named by the engine ("X (Clone)").
    eng::GameObject* Instantiate(eng::Transform* parent) const;
    // Gives t the source's local scale, rotation and position. A template's are
    // those its builder gives, as seen on its first copy.
    void ApplyLocalPose(eng::Transform* t) const;
    // The newest free copy still alive on `stack` (popped), else a new copy;
    // shown under parent at the source's local pose. None if no copy can be made.
    eng::GameObject* TakeCopy(std::vector<eng::Ref<eng::GameObject>>& stack, eng::Transform* parent) const;

private:
    struct Pose {
        eng::Vec3 scale, position;
        eng::Quat rotation;
    };
    std::shared_ptr<eng::Template> template_;
    eng::Ref<eng::GameObject> object_;
    mutable std::optional<Pose> templatePose_;
};

}  // namespace VornUtils
