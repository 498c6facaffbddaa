// "ui/UISampleReward": a reward window built on the window skeleton that uses
// every widget of the kit, each text localised (an I18NText on the word-table
// key written as the label's text). Label boxes are sized for the longest of
// the eleven languages at one line each.
//
// Under the window root: the backdrop "Dark", the panel "Content" and the
// winners ticker "Ticker" along the top of the screen. Under "Content":
// "Title", "Level", "Stars" (five "Star" pictures lit by count), "Badge" (the
// level's prize chip), "CoinIcon", "Coins" (caption), "Counter" (rolling),
// "Great", "CollectBtn" (caption child "Text") and "CoinFly" (the coins'
// pool and burst, at the button).
#pragma once

#include "engine/base/math.h"

namespace cubemerge {

inline constexpr const char* kSampleRewardPath = "ui/UISampleReward";

// Where the parts sit, in surface units from the panel's centre (y up).
namespace sample_reward_layout {
inline constexpr eng::Vec2 kPanelSize{900, 1100};
inline constexpr eng::Vec2 kTitlePos{0, 450}, kTitleSize{720, 110};
inline constexpr eng::Vec2 kLevelPos{0, 340}, kLevelSize{560, 70};
inline constexpr float kStarsY = 40, kStarGap = 140, kStarSize = 110;
inline constexpr eng::Vec2 kCoinIconPos{-300, -140}, kCoinIconSize{110, 110};
inline constexpr eng::Vec2 kCaptionPos{-10, -100}, kCaptionSize{380, 56};
inline constexpr eng::Vec2 kCounterPos{-10, -165}, kCounterSize{380, 80};
inline constexpr eng::Vec2 kBadgePos{310, -140}, kBadgeSize{130, 130};
inline constexpr eng::Vec2 kGreatPos{0, -290}, kGreatSize{620, 96};
inline constexpr eng::Vec2 kCollectPos{0, -440}, kCollectSize{360, 110};
// The ticker strip, from the top edge of the screen.
inline constexpr float kTickerFromTop = 110;
}  // namespace sample_reward_layout

// Registers the window's template (and the coin the burst copies).
void RegisterSampleRewardWindow();

}  // namespace cubemerge
