// The bot's tunables, read from the settings ("bot.*").
#pragma once

namespace autoplay {

struct BotSettings {
    float releaseError = 0.6f;        // degrees left to turn at most, to let go
    float releaseCoast = 0.3f;        // degrees the launcher may still coast, to let go
    float stepShare = 0.95f;          // of the surface's first-move limit, the most it drags a frame
    float giveUpSeconds = 4.0f;       // aiming longer than this: let go anyway
    float reachRadius = 5.3f;         // targets farther from the centre are left alone
    float laneWidth = 0.95f;          // a cube this close to the path blocks it
    float carelessShare = 0.0f;       // share of shots let go without aiming
    float doubleShare = 0.5f;         // share of coin bonuses doubled by a video
    float continueShare = 0.75f;      // share of losses answered by a video
    float answerPauseMin = 0.5f;      // seconds a window is read before its answer
    float answerPauseMax = 1.5f;
    int minigameEvery = 15;           // shots between two mini-games opened from the HUD; 0: never

    // The defaults, with what the settings ("bot.*") change.
    static BotSettings FromSettings();
};

}  // namespace autoplay
