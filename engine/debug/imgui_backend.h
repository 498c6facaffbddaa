// Internal: the Dear ImGui context, its font atlas (system fonts, glyphs added
// as texts need them) and the conversion of its draw data into interface
// triangles. Only debug_ui.cpp calls it.
#pragma once

#include <functional>
#include <string>

#include "engine/base/math.h"

namespace eng::ui {
class DrawList;
}

namespace eng::debug::detail {

bool beginFrame(float width, float height, float dt, Vec2 mouse, bool mouseDown);
// Ends the frame, keeps its triangles and reports each window that takes input.
void endFrame(const std::function<void(float x, float y, float w, float h)>& inputWindow);
bool inFrame();
void clearDrawData();
void appendDrawData(ui::DrawList& list);
void shutdownImGui();
// Characters the atlas must hold from the next frame on.
void noteText(const std::string& utf8);
// Whether the atlas built last holds a glyph for c.
bool atlasHasGlyph(char32_t c);

bool beginWindow(const std::string& name, float x, float y, float w, float h, bool titleBar, bool background,
                 bool movable, bool takesInput, float& ax, float& ay, float& aw, float& ah);
void beginBareWindow(const std::string& name, float x, float y, float w, float h, bool takesInput);
void endWindow();
bool button(const std::string& caption, int id, float x, float y, float w, float h, float fontSize);
void label(const std::string& text, float x, float y, float w, float h, float fontSize, Color color);

}  // namespace eng::debug::detail
