// The interface's place in the frame. Installed on first use (a surface being
// created does it), it adds to the runtime:
//   BeginFrame, after input: layout, then pointer and keyboard events;
//   Late, after every update: layout again, so drawing sees this frame's state.
// The overlay renderer then builds the draw list during the Render phase.
// Everything works headless; only the final mesh upload needs a GPU.
#pragma once

#include <functional>

#include "engine/base/math.h"

namespace eng::ui {

// Adds the interface systems to the current runtime (idempotent).
void install();
// Brings every rectangle in line with its anchors and the screen.
void layoutIfNeeded();

// Another layer (the debug interface) that claims pointer positions it covers:
// the interface and the 3D scene then ignore the pointer there.
int addPointerClaim(std::function<bool(Vec2 screenPos)> claims);
void removePointerClaim(int id);
bool pointerClaimed(Vec2 screenPos);

class RectNode;

namespace detail {
void nodeCreated(RectNode* n);
void nodeDestroyed(RectNode* n);
void markLayoutDirty();
// Changes whenever any rectangle's size may have changed.
unsigned layoutGeneration();
// Components that matter to drawing or events were added, removed or toggled.
void markStructureChanged();
unsigned structureVersion();
}  // namespace detail

}  // namespace eng::ui
