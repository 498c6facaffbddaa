/*
 * Turns a script text into a list of outcomes, cutting it at ';' into requests and each request at
 * ',' into words, with the blanks around each piece trimmed.
 */
#include "services/ads/ad_outcome.h"

#include "engine/base/text_excerpt.h"

namespace VornNative::Ads {
namespace {

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Yields one part more than there are separators, so "a;;b" gives three parts with an empty
    // one in the middle.
    for (;;) {
        size_t p = s.find(sep, start);
        parts.push_back(trim(s.substr(start, p == std::string::npos ? std::string::npos : p - start)));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return parts;
}

}  // namespace

bool ParseAdScript(const std::string& text, std::vector<AdOutcome>& out, std::string& why) {
    out.clear();
    if (trim(text).empty()) return true;
    for (const std::string& request : split(text, ';')) {
        // A trailing ';' therefore adds no request, whereas an empty word, as in "fill,", is
        // refused below as unknown.
        if (request.empty()) continue;
        AdOutcome o;
        // Words apply from left to right over the defaults: "playfail" alone still fills, and
        // "fill,nofill" ends unfilled.
        for (const std::string& word : split(request, ',')) {
            if (word == "fill") o.fill = true;
            else if (word == "nofill") o.fill = false;
            else if (word == "silent") o.silent = true;
            else if (word == "playfail") o.playFail = true;
            else if (word == "reward") o.reward = true;
            else if (word == "noreward") o.reward = false;
            else {
                why = "unknown outcome '" + eng::excerpt(word, 24) + "'";
                out.clear();
                return false;
            }
        }
        out.push_back(o);
    }
    return true;
}

}  // namespace VornNative::Ads
