// Builders for common interface pieces, for scenes, templates and tests.
// Each makes a named object (with a rectangle) under parent and returns the
// main component; sizes and anchors are left to the caller. Without sprites
// the pieces are plain coloured rectangles.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/choice_box.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/scroll_pane.h"
#include "engine/ui/surface.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle_switch.h"

namespace eng::ui::make {

// An object with a rectangle.
RectNode* node(Transform* parent, const std::string& name);
// A root surface at the portrait reference resolution, scaled to the screen.
Surface* surface(const std::string& name = "Surface", int sortOrder = 0, float matchWidthOrHeight = 0.5f);
Picture* picture(Transform* parent, const std::string& name, SpritePtr sprite = nullptr,
                 Color color = Color::white());
RawPicture* rawPicture(Transform* parent, const std::string& name, TexturePtr texture = nullptr);
Label* label(Transform* parent, const std::string& name, const std::string& text, int size = 40,
             Color color = {0.1f, 0.1f, 0.1f, 1});
// A picture with a button and a centred caption label child named "Text".
PushButton* button(Transform* parent, const std::string& name, const std::string& caption,
                   SpritePtr background = nullptr, Color color = Color::white());
// A box picture with a check mark child ("Checkmark").
ToggleSwitch* toggle(Transform* parent, const std::string& name, SpritePtr box = nullptr, SpritePtr check = nullptr);
// Background, a clipped "Text Area" with "Placeholder" and "Text" labels.
TextField* textField(Transform* parent, const std::string& name, const std::string& placeholder,
                     SpritePtr background = nullptr, int fontSize = 40);
// Background, a "Label" caption and an "Arrow" mark.
ChoiceBox* choiceBox(Transform* parent, const std::string& name, const std::vector<std::string>& options,
                     SpritePtr background = nullptr, int fontSize = 40);
// A clipped viewport with a "Content" child anchored to its top edge.
ScrollPane* scrollPane(Transform* parent, const std::string& name);

}  // namespace eng::ui::make
