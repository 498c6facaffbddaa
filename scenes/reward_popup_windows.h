// "ui/UIGetReward" and "ui/UIGetDailyReward": the generic reward window of the
// mini-games and the sign-in reward window. Their behaviour is in
// ui/rewards/reward_popups/; this is where their parts sit.
//
// UIGetReward, under "Content": "Title", "Rays" (lightImage), "chipBg",
// "imageIndex" (child "Coin" with its amount label "Num", child "Chip" with
// the prize pictures under "Looks"), "chipNumText", "Bar" ("BarBg",
// "jinduBar", "YellowBar", "barTex"), "AwardIconIndex", "getBtn" (video icon
// "Video", caption "Text") and "noBtn" (a bare caption that fades in).
// UIGetDailyReward: "titleTx", "Rays", "chipBg", "imageIndex", "chipNumText",
// "AwardIconIndex" and "buttonGet".
#pragma once

#include "engine/base/math.h"

namespace cubemerge {

inline constexpr const char* kGetRewardPath = "ui/UIGetReward";
inline constexpr const char* kGetDailyRewardPath = "ui/UIGetDailyReward";

// In surface units from the panel's centre (y up).
namespace reward_popup_layout {
inline constexpr eng::Vec2 kPanelSize{900, 1100};
inline constexpr eng::Vec2 kTitlePos{0, 450}, kTitleSize{780, 110};
inline constexpr eng::Vec2 kPicturePos{0, 220}, kPictureSize{260, 260};
inline constexpr float kRaysSize = 480;
inline constexpr eng::Vec2 kChipBgSize{330, 330};
inline constexpr eng::Vec2 kAmountPos{0, -190}, kAmountSize{600, 100};  // below the coin picture
inline constexpr eng::Vec2 kChipLinePos{0, -10}, kChipLineSize{800, 80};
inline constexpr eng::Vec2 kBarPos{50, -120}, kBarSize{620, 64};
inline constexpr eng::Vec2 kIconPos{-320, -120}, kIconSize{100, 100};
inline constexpr eng::Vec2 kGetPos{0, -290}, kGetSize{560, 140};
inline constexpr eng::Vec2 kNoPos{0, -430}, kNoSize{460, 90};
// The daily window's reward sits lower: its title takes two lines' room.
inline constexpr eng::Vec2 kDailyTitleSize{800, 130};
inline constexpr eng::Vec2 kDailyPicturePos{0, 160};
inline constexpr eng::Vec2 kDailyChipLinePos{0, -120};
inline constexpr eng::Vec2 kDailyGetPos{0, -360};
}  // namespace reward_popup_layout

// Registers both templates.
void RegisterRewardPopupWindows();

}  // namespace cubemerge
