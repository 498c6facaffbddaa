// The forms of advert unit ids: mediation units are 32 lowercase hexadecimal
// characters; app-open units are 38 characters, a publisher account, a slash
// and a ten-digit unit number.
#pragma once

#include <string>

namespace VornNative::Ads {

bool IsMediationUnitId(const std::string& id);
bool IsAppOpenUnitId(const std::string& id);

}  // namespace VornNative::Ads
