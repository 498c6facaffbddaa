/*
 * Logs a line in place of a rating dialog and exposes BaseSocial through ISocial.
 */
#include "services/attribution/base_social.h"

#include "engine/base/log.h"

namespace VornNative::Social {

void BaseSocial::ShowRatingDialog() { eng::log::info("BaseSocial", "打开评星界面"); }

ISocial& SocialWrapper::Instance() { return BaseSocial::Instance(); }

}  // namespace VornNative::Social
