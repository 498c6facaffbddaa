// Opacity and interaction of a whole subtree: alpha multiplies into every
// element below; a non-interactable group disables every control below; a
// group that does not block ray casts lets pointers through its elements.
// A group that ignores its parents starts afresh.
#pragma once

#include "engine/scene/component.h"

namespace eng::ui {

class OpacityGroup : public Component {
public:
    std::string typeName() const override { return "OpacityGroup"; }
    void onEnable() override;
    void onDisable() override;
    ~OpacityGroup() override;

    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

private:
    float alpha_ = 1;
};

// Effective state of the groups above (and on) an object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
class RectNode;
GroupState groupStateOf(const RectNode* node);

}  // namespace eng::ui
