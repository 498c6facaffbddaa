// Every few levels the bot visits the currency bar's cash-out windows as a
// player would: it presses "GreenTXBtn", and once that window is closed,
// "TXbarBtn". The windows are answered like any other (answer_cash_out.cpp).
#pragma once

#include "core/autoplay/bot_hands.h"

namespace autoplay {

class CashOutErrands {
public:
    // True when it pressed a button this frame (no shot then).
    bool Run(int level, BotHands& hands);
    int Visits() const { return visits_; }

private:
    int lastVisitLevel_ = -1;
    int firstLevel_ = -1;
    int pending_ = 0;  // bar buttons still to press in this visit
    int visits_ = 0;
};

}  // namespace autoplay
