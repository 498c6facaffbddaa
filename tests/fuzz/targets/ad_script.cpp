/*
 * Feeds raw bytes to the advert script parser and checks both ways it can end. A refused script
 * must leave no outcomes and give a short printable reason. An accepted one is written out by
 * scriptOf, parsed again and compared outcome by outcome.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"
#include "services/ads/ad_outcome.h"

namespace cmfuzz {
namespace {

using VornNative::Ads::AdOutcome;

// The outcomes in the script's own words.
std::string scriptOf(const std::vector<AdOutcome>& outcomes) {
    std::string s;
    for (const AdOutcome& o : outcomes) {
        if (!s.empty()) s += ';';
        s += o.fill ? "fill" : "nofill";
        if (o.silent) s += ",silent";
        if (o.playFail) s += ",playfail";
        // Reward is written either way, so the second parse does not depend on a default.
        s += o.reward ? ",reward" : ",noreward";
    }
    return s;
}

bool same(const AdOutcome& a, const AdOutcome& b) {
    return a.fill == b.fill && a.silent == b.silent && a.playFail == b.playFail && a.reward == b.reward;
}

}  // namespace

int adScript(const std::uint8_t* data, std::size_t size) {
    const std::string script(text(data, size));
    std::vector<AdOutcome> outcomes;
    std::string why;
    if (!VornNative::Ads::ParseAdScript(script, outcomes, why)) {
        CM_FUZZ_CHECK(outcomes.empty());
        CM_FUZZ_CHECK(!why.empty() && why.size() <= 80);
        for (char c : why) CM_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
        return 0;
    }
    // At most one outcome a request.
    CM_FUZZ_CHECK(outcomes.size() <= static_cast<std::size_t>(std::count(script.begin(), script.end(), ';')) + 1);
    // Written back in its own words, the script reads as the same outcomes.
    std::vector<AdOutcome> again;
    CM_FUZZ_CHECK(VornNative::Ads::ParseAdScript(scriptOf(outcomes), again, why));
    CM_FUZZ_CHECK(again.size() == outcomes.size());
    // Both sizes bound the loop because a failed check does not stop the run when the failure
    // handler returns.
    for (std::size_t i = 0; i < again.size() && i < outcomes.size(); ++i) CM_FUZZ_CHECK(same(again[i], outcomes[i]));
    return 0;
}

}  // namespace cmfuzz
