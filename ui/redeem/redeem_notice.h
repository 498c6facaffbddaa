// The floating "redeem failed" notice both cash-out windows show: it appears
// where the window was filled, grows to full size in 0.3 s, and from 0.5 s
// rises 200 units while fading out, gone after 1 s. A press during the rise
// starts it afresh from its place; the earlier run's end never hides it.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/gameobject.h"

namespace redeem {

inline constexpr float kNoticeGrow = 0.3f, kNoticeFadeAt = 0.5f, kNoticeFade = 0.5f, kNoticeRise = 200.0f;
// The notice starts smaller than full size, so its growth shows.
inline constexpr float kNoticeStartScale = 0.6f;

// Plays the notice (a child carrying its own opacity group) from local position `pos`.
void PlayRedeemNotice(eng::GameObject* notice, eng::Vec3 pos);
// Ends a run and hides the notice at `pos`.
void StopRedeemNotice(eng::GameObject* notice, eng::Vec3 pos);

// A number as the windows write amounts: whole values without decimals
// ("499880"), others with up to two ("12.5").
std::string AmountText(double value);

}  // namespace redeem
