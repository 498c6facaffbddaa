// The HUD's hammer and bomb buttons. Each spends one of its stock (saved) or,
// with none left, offers a rewarded video ("Hummer"/"Boom", "ADSPos" "show"
// then "succes", lastAdsTime stamped). The hammer does nothing while one runs,
// the bomb while the launcher holds or receives one; neither while the level is
// being won. A video that succeeds when its prop is no longer allowed (a hammer
// started meanwhile, a bomb already in the launcher, the level being won)
// banks the prop in stock instead: a watched video is never lost and never
// puts a second prop in play.
#pragma once

class UIGameWnd;

namespace rewards {

void PressHammer(UIGameWnd& hud);
void PressBomb(UIGameWnd& hud);
// Props used from stock and by video in this process, for the run's stats.
struct PropPresses {
    int fromStock = 0;
    int byVideo = 0;
    int banked = 0;  // videos whose prop went into stock
};
PropPresses& PropUses();

}  // namespace rewards
