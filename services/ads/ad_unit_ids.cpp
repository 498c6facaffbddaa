/*
 * Checks advert unit ids by length and characters alone.
 */
#include "services/ads/ad_unit_ids.h"

#include <cctype>

namespace VornNative::Ads {

bool IsMediationUnitId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsAppOpenUnitId(const std::string& id) {
    if (id.size() != 38) return false;
    // The first slash must be at index 27, which leaves 38 - 28 = 10 characters for the number. A
    // second slash fails the digit check.
    const size_t slash = id.find('/');
    if (slash == std::string::npos || slash != 27) return false;
    for (size_t i = 0; i < slash; ++i) {
        unsigned char c = static_cast<unsigned char>(id[i]);
        if (!std::isalnum(c) && c != '-') return false;
    }
    for (size_t i = slash + 1; i < id.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    return true;
}

}  // namespace VornNative::Ads
