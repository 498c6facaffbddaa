// A swipeable pseudo-3D carousel: the children of this object are laid on a
// loop of slots, bigger and drawn later toward the front. A horizontal drag
// on any item moves every item one slot (right: forward, otherwise back).
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"
#include "ui/general/rotation_diagram_item.h"

class RotationDiagram2D : public eng::Component {
public:
    eng::Vec2 ItemSize{100, 100};
    std::vector<eng::ui::SpritePtr> ItemSprites;  // for the scene's author
    float Offset = 0;            // spacing added to the item size
    float ScaleTimesMin = 0.5f;  // at the back of the loop
    float ScaleTimesMax = 1;     // at the front
    float clickDownTime = 0, clickUpTime = 0;
    float ClickWaitTime = 0.1f;
    std::vector<eng::Ref<RotationDiagramItem>> _items;
    std::vector<ItemPosData> _posData;
    bool hintPack = false, assistPack = false;

    std::string typeName() const override { return "RotationDiagram2D"; }
    void onCreate() override;

    // +1 for a drag to the right, else -1 (a drag of exactly 0 counts as -1).
    void Change(float offsetX);
    // Every item moves by symbol slots around the loop; an empty carousel ignores it.
    void Change(int symbol);
    // Destroys every child, last first, and forgets the items.
    void ClearItem();

    // Slot place along the loop for a ratio r in [0, 1] and a loop length;
    // outside [0, 1]: an error and 0.
    static float GetX(float ratio, float length);
    static float GetY(float ratio, float length) { return GetX(ratio, length); }
    static float GetScaleTimes(float ratio, float max, float min);

private:
    // Moves the items to their slots, lowest drawing order first, so each
    // takes its final child index.
    void moveAll();
};
