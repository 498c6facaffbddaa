/*
 * Turns changes of a component's enabled flag into runtime activation or deactivation, and answers
 * questions that depend on the owning object. Without an owner there is no transform, and the
 * component never counts as active.
 */
#include "engine/scene/component.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"

namespace eng {

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Under an inactive object only the flag changes; the runtime reads it when the object becomes
    // active.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled)
        runtime().activateComponent(this);
    else
        runtime().deactivateComponent(this, false);
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : mangled;
    std::free(d);
    // Drop namespaces: logs use the plain class name.
    size_t colon = name.rfind("::");
    // Template names stay whole, since their last "::" may lie inside the arguments.
    if (colon != std::string::npos && name.find('<') == std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace eng
