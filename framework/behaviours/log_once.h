// A fault that would repeat every frame (a layout with no direction, a spin
// about no axis) is written to the log the first time only.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"

namespace VornUtils {

class LogOnce {
public:
    // Warns, naming the component's object; later calls write nothing.
    void warn(const eng::Component& owner, std::string_view message) {
        if (done_) return;
        const eng::GameObject* go = owner.gameObject();
        warn(owner.typeName(), fmt::format("{} on '{}'", message, go ? go->name() : std::string()));
    }
    void warn(std::string_view context, std::string_view message) {
        if (done_) return;
        done_ = true;
        eng::log::warn(context, message);
    }
    bool done() const { return done_; }

private:
    bool done_ = false;
};

}  // namespace VornUtils
