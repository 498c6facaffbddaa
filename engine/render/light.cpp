/*
 * Lights join a shared list when constructed and leave it when destroyed, so the light in effect
 * is the first enabled one in that list, or null.
 */
#include "engine/render/light.h"

#include <algorithm>

#include "engine/render/render_system.h"
#include "engine/scene/transform.h"

namespace eng {

Vec3 Light::direction() const { return transform()->forward(); }

Light* Light::active() {
    for (Light* l : render::detail::lights())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

Light::Light() { render::detail::lights().push_back(this); }

Light::~Light() {
    auto& l = render::detail::lights();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace eng
