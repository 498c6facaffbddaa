// The analytics interface game code reports through (AnalyticsWrapper::Instance()).
#pragma once

#include <string>

namespace VornNative::Analytics {

// The reporting methods return nothing, so a caller cannot learn whether an event was sent or
// dropped.
class IAnalytics {
public:
    // Virtual, so deleting an implementation through this base runs its own destructor.
    virtual ~IAnalytics() = default;
    virtual void Init() = 0;
    virtual void HighestLevel(int level) = 0;
    virtual void HighestScore(int score) = 0;
    virtual void LevelStart(const std::string& level) = 0;
    virtual void LevelFail(const std::string& level) = 0;
    virtual void LevelComplete(const std::string& level) = 0;
    virtual void Report(const std::string& key) = 0;
    virtual void Report(const std::string& key, int value) = 0;
    virtual void Report(const std::string& key, const std::string& param, int value) = 0;
    virtual void Report(const std::string& key, const std::string& param, const std::string& value) = 0;
    // With two strings the second is the value and the implementation picks the parameter name; in
    // the three-argument forms the second string is that name.
    virtual void Report(const std::string& key, const std::string& value) = 0;
    virtual void TimerStart(const std::string& key) = 0;
    virtual void TimerEnd(const std::string& key) = 0;
    virtual void SendEventWithName(const std::string& key) = 0;
};

}  // namespace VornNative::Analytics
