// "ui/UICoinTxWnd" and "ui/UIWithCrashWnd": the currency bar's two cash-out
// windows. Their behaviour is in ui/redeem/; this is where their parts sit.
//
// UICoinTxWnd, under "Content": "Title", "QBtn", "logBtn", "itemGrid" (six
// entries "Item0".."Item5", each "Bar" > "Fill" > "Progress", then "Icon",
// "Payout" and "ExchangeBtn"), "MainBackBtn" and the notice "ReedomFaildTex";
// beside "Content" the side panels "IsthonCont", "RecordCont" and "WaringCont".
// UIWithCrashWnd, under "Content": "Title", "QBtn", "logBtn", "Account"
// ("PayPalItemText", "payPayID_Txt", "inputAccontBtn"), "itemContent" (nine
// cards "Card0".."Card8": "Picture", "Bar" > "Fill" > "Progress", "Title",
// "CashBtn"), "RedeemBtn", "MainBackBtn" and "ReedomFaildTex"; beside it the
// panels "AccountCont" (the three inputs, "confrimWaring", "ConfrimBtn",
// "AccountCloseBtn"), "IsthonCont", "RecordCont", "WaringCont"
// ("WaringDetalTxt", "CloseWarningBtn") and the guide's "maskBg", "content",
// "maskBg2".
#pragma once

#include "engine/base/math.h"

namespace cubemerge {

inline constexpr const char* kCoinTxPath = "ui/UICoinTxWnd";
inline constexpr const char* kWithCrashPath = "ui/UIWithCrashWnd";

// In surface units from the panel's centre (y up).
namespace cash_out_layout {
inline constexpr eng::Vec2 kPanelSize{980, 1560};
inline constexpr eng::Vec2 kTitlePos{0, 700}, kTitleSize{600, 110};
inline constexpr eng::Vec2 kQPos{-400, 700}, kLogPos{400, 700};
// The offers: two columns (green coins left, coins right) of three.
inline constexpr eng::Vec2 kOfferSize{440, 340};
inline constexpr float kOfferColumn = 235, kOfferTop = 380, kOfferRow = 370;
// The cards: three columns of three.
inline constexpr eng::Vec2 kCardSize{300, 330};
inline constexpr float kCardColumn = 310, kCardTop = 250, kCardRow = 345;
inline constexpr eng::Vec2 kAccountPos{0, 540}, kAccountSize{900, 120};
inline constexpr eng::Vec2 kBarSize{260, 48};
inline constexpr eng::Vec2 kBackPos{0, -680}, kBackSize{420, 120};
inline constexpr eng::Vec2 kRedeemPos{-230, -680}, kWithdrawBackPos{230, -680};
inline constexpr eng::Vec2 kNoticeSize{700, 130};
inline constexpr eng::Vec2 kSidePanelSize{860, 900};
inline constexpr eng::Vec2 kFieldSize{700, 100};
}  // namespace cash_out_layout

// Registers both templates.
void RegisterCashOutWindows();

}  // namespace cubemerge
