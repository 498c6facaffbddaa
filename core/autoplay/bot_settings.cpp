/*
 * Builds the bot's tunables by starting from the struct's defaults and passing each one as the
 * fallback of its lookup, so an absent key changes nothing.
 */
#include "core/autoplay/bot_settings.h"

#include <algorithm>

#include "engine/platform/settings.h"

namespace autoplay {

BotSettings BotSettings::FromSettings() {
    BotSettings b;
    const eng::Settings& s = eng::Settings::shared();
    b.carelessShare = static_cast<float>(s.getDouble("bot.careless_share", b.carelessShare));
    b.doubleShare = static_cast<float>(s.getDouble("bot.double_share", b.doubleShare));
    b.continueShare = static_cast<float>(s.getDouble("bot.continue_share", b.continueShare));
    b.answerPauseMin = static_cast<float>(s.getDouble("bot.answer_pause_min", b.answerPauseMin));
    // Keeps the pause range in order: a minimum of 2.0 with a maximum of 1.5 gives 2.0 for both.
    b.answerPauseMax = std::max(b.answerPauseMin,
                                static_cast<float>(s.getDouble("bot.answer_pause_max", b.answerPauseMax)));
    b.minigameEvery = static_cast<int>(s.getInt("bot.minigame_every", b.minigameEvery));
    b.cashOutEvery = static_cast<int>(s.getInt("bot.cash_out_every", b.cashOutEvery));
    return b;
}

}  // namespace autoplay
