// A one-shot effect for buttons and icons, run on demand (bound to a control's
// event in the template): a punch of the scale or the rotation, a fade out and
// back, or a wave that grows while it flashes. A run in progress ignores
// further calls.
//
// Wiring: the fades need a Picture or Label on the same object.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

class PresetTween : public eng::Component {
public:
    enum class TweenType : int { PunchScale = 0, PunchRotate = 1, FadeInOut = 2, FadeWave = 3 };

    std::string typeName() const override { return "PresetTween"; }

    float duration = 0.3f;
    float power = 1;
    bool isTween = false;  // a run is in progress
    TweenType type = TweenType::PunchScale;
    eng::Vec3 _scale = eng::Vec3::one();  // local scale when the component started

    void RunTween();

    void onStart() override;
    void onDestroy() override;
};
