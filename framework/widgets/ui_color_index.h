// Gives a drawn element (picture or label) one colour of a list, by index:
// the on/off tint of a switched child.
//
// Wiring: a Visual on the same object unless targetGraphic is set.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/visual.h"

namespace VornUtils {

class UIColorIndex : public eng::Component {
public:
    std::string typeName() const override { return "UIColorIndex"; }

    std::vector<eng::Color> colors;
    eng::Ref<eng::ui::Visual> targetGraphic;  // found on the same object when unset
    int _index = 0;

    int index() const { return _index; }
    // Clamped to the list; with no colours nothing changes.
    void index(int v);

    void onCreate() override;

private:
    eng::ui::Visual* Graphic();
};

}  // namespace VornUtils
