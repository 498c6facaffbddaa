// The three remotely tunable values, with their defaults. This version holds the
// values only; the fetch at launch comes with its own issue, and until it lands
// the defaults are in force.
#pragma once

#include <map>
#include <string>

#include "framework/singletons/singleton.h"

namespace VornNative::RemoteConfig {

class GameRemoteConfig : public VornUtils::Singleton<GameRemoteConfig> {
public:
    // Attribution may start once the saved CoreLevel is at least this (default 0).
    static int level_start_tracking;
    // Seconds between full-screen adverts (default 30).
    static int interstitial_interval;
    // Attribution starts once the saved Level is at least this, with the condition above (default 5).
    static int cube_upgrade_tracking;

    static const std::map<std::string, long long>& DefaultValues();

    // Starts the fetch; recorded only for now.
    void Init();
    // Puts every value back to its default (a new launch; tests).
    static void RestoreDefaults();
};

}  // namespace VornNative::RemoteConfig
