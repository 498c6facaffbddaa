// A directional light (the first enabled one lights the lit shader) and the
// scene's ambient light. Without a light, a soft default from above is used.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace eng {

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;

    // Direction the light travels: the object's forward.
    Vec3 direction() const;
    // The light in effect, or null for the default.
    static Light* active();

    Light();
    ~Light() override;
    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;
};

namespace render {
void setAmbientLight(Color c);
Color ambientLight();
}  // namespace render

}  // namespace eng
