// "ui/UIChipExchangeWnd": the prize chip exchange. Its behaviour is in
// ui/redeem/ui_chip_exchange_wnd; this is where its parts sit, under
// "Content": "Title", "backBtn", the section captions, and the four grids
// with the entry layouts the window fills (see its header):
// "DailyClaimGrid" (7 × "Day<d>": "Icon", "DayText", "Amount"),
// "MyPrizeGrid" (9 × "Prize<p>": "Picture", "Name", "Progress" with "Fill"
// and "Count"), "BibblePuzzleGrid" (6 × "Free<k>", a button: "Ring", "Look"
// with the prize, the video mark and "+1") and "taskGrid" (11 × "Task<i>":
// "Claim" with "Claimable" and "Claimed", "Goal", "Reward").
#pragma once

#include "engine/base/math.h"
#include "engine/scene/gameobject.h"

namespace cubemerge {

inline constexpr const char* kChipExchangePath = "ui/UIChipExchangeWnd";

// In surface units from the panel's centre (y up).
namespace chip_exchange_layout {
inline constexpr eng::Vec2 kPanelSize{1020, 1840};
inline constexpr eng::Vec2 kTitlePos{0, 850}, kTitleSize{640, 96};
inline constexpr eng::Vec2 kBackPos{-430, 850}, kBackSize{110, 110};
inline constexpr eng::Vec2 kCaptionSize{900, 56};
inline constexpr float kSignCaptionY = 760;
inline constexpr float kDaysY = 640;
inline constexpr eng::Vec2 kDaySize{128, 172};
inline constexpr float kDayStep = 140;
inline constexpr float kPrizesCaptionY = 515;
inline constexpr float kPrizesTopY = 420, kPrizeRowStep = 148;
inline constexpr eng::Vec2 kPrizeSize{320, 136};
inline constexpr float kPrizeColumnStep = 330;
inline constexpr float kFreeCaptionY = 10;
inline constexpr float kFreeY = -100;
inline constexpr eng::Vec2 kFreeSize{150, 150};
inline constexpr float kFreeStep = 160;
inline constexpr float kTasksCaptionY = -205;
inline constexpr float kTasksTopY = -290, kTaskRowStep = 96;
inline constexpr eng::Vec2 kTaskSize{480, 88};
inline constexpr float kTaskColumnX = 245;
inline constexpr eng::Vec2 kClaimPos{160, 0}, kClaimSize{140, 64};
inline constexpr eng::Vec2 kGoalPos{-80, 18}, kGoalSize{290, 40};
inline constexpr eng::Vec2 kRewardPos{-80, -20}, kRewardSize{290, 34};
}  // namespace chip_exchange_layout

eng::GameObject* buildChipExchange();
void RegisterChipExchangeWindow();

}  // namespace cubemerge
