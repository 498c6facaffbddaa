// What one simulated advert request does: whether it fills, answers at all,
// plays, and (rewarded) grants its reward. Drawn from the kind's settings, or
// taken from the kind's script ("sim.ads.<kind>.script"): requests separated
// by ';', each a comma list of fill, nofill, silent, playfail, reward, noreward
// (e.g. "fill,reward;nofill;silent"). A script wins while it lasts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace VornNative::Ads {

struct AdOutcome {
    bool fill = true;
    bool silent = false;  // never answers the request
    bool playFail = false;
    bool reward = true;
};

// Parses a script; false with the reason (naming the bad word) when it has one.
bool ParseAdScript(const std::string& text, std::vector<AdOutcome>& out, std::string& why);

}  // namespace VornNative::Ads
