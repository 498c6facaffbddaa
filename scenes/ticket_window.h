// The scratch ticket's template "ui/UITicket": the card, its nine cells, the
// cover with its paint layer, the lock, the unlock and close buttons and the
// hint finger. Its behaviour lives in ui/rewards/ticket/.
#pragma once

#include "engine/scene/gameobject.h"

namespace cubemerge {

eng::GameObject* buildTicket();

// Where the template puts things, in the panel's units from its centre, for
// the layout's own checks.
namespace ticket_layout {
inline constexpr float kCardScale = 1.3f;
inline constexpr float kCardWidth = 640 * kCardScale, kCardHeight = 800 * kCardScale;
inline constexpr float kCardY = 110;
// The card picture's cell area (560 x 590 of its 640 x 800, 40 above its bottom edge).
inline constexpr float kCoverWidth = 728, kCoverHeight = 767;
inline constexpr float kCoverY = kCardY - kCardHeight / 2 + 40 * kCardScale + kCoverHeight / 2;
inline constexpr float kCellSize = 210, kCellStep = 232;
// The target area: the cells' block, inside the cover's rounded corners.
inline constexpr float kTargetSize = 2 * kCellStep + kCellSize;
}  // namespace ticket_layout

}  // namespace cubemerge
