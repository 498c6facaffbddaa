// Named one-frame flags: a name set with SetTrigger reads as set until the end
// of the frame it was set in, every time it is set.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {
class GameObject;
}

namespace VornUtils {

class AutoTrigger {
public:
    // The clearing runs as a sequence of a component on `host` (one is added
    // when it has none). While host is inactive, names stay set until a
    // SetTrigger on an active host.
    explicit AutoTrigger(eng::GameObject* host);

    void SetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // Shared with the pending clearing sequence, so destroying the trigger
    // before the frame ends is safe.
    std::shared_ptr<std::vector<std::string>> _boolCaches = std::make_shared<std::vector<std::string>>();
    eng::Ref<eng::Component> mono;

private:
    void scheduleClear();
    std::shared_ptr<bool> clearPending_ = std::make_shared<bool>(false);
};

}  // namespace VornUtils
