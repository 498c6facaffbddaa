// The level-cycle windows' adverts, through the advertising facade, counted.
#pragma once

#include <functional>

namespace rewards {

// An interstitial with no callback; the facade's cooldown decides whether it shows.
void ShowInterstitial();
// A rewarded video; done receives whether the reward was earned.
void ShowRewardVideo(std::function<void(bool)> done);

}  // namespace rewards
