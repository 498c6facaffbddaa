// What the level cycle has done in this process, for the --stats line and the
// bot's checks: levels won, losses and their answers, adverts asked for, and
// the coins and green coins credited through the currency bar, the
// mini-games played and what their reward windows paid.
#pragma once

namespace rewards {

struct CycleStats {
    int levelsWon = 0;
    int losses = 0;
    int continues = 0;   // a loss answered by a watched video
    int startOvers = 0;  // a loss answered by starting over
    int interstitials = 0;
    int rewardedVideos = 0;
    double coinsCredited = 0;
    double greenCredited = 0;
    int levelRewards = 0;          // level-complete rewards credited
    int levelRewardsRepeated = 0;  // of those, credited again for a win already paid
    int spins = 0;                 // prize wheel spins played to their end
    int rolls = 0;                 // slot machine rolls played to their end
    int tickets = 0;               // scratch tickets revealed
    double minigameCoins = 0;      // coins the mini-games' reward windows paid
    int chipsCredited = 0;         // prize chips granted ("OnGetPieces")
    int cashOutRequests = 0;       // cash requests on the withdrawal window's cards
    int signIns = 0;               // sign-in gifts of the chip exchange taken
    int freeChips = 0;             // free chips of the chip exchange taken after a video
    int tasksClaimed = 0;          // chip tasks paid

    // A level-complete reward credited now, for the last win counted.
    void LevelRewardPaid();

    static CycleStats& Get();

private:
    int lastPaidWin_ = -1;
};

}  // namespace rewards
