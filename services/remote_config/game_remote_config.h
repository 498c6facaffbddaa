// The three remotely tunable values, with their defaults, and the one fetch at
// launch that may replace them. Nothing waits for the fetch: the game runs on
// the defaults until, and unless, the fetched values arrive. Values are not
// stored; every launch starts from the defaults.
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

    // Starts the launch sequence: dependency check, defaults, then the fetch.
    void Init();
    void OnFetchComplete(bool succeed);
    // Puts every value back to its default (a new launch; tests).
    static void RestoreDefaults();
};

}  // namespace VornNative::RemoteConfig
