// The do-nothing analytics facade, for builds without an analytics service.
#pragma once

#include "framework/singletons/singleton_component.h"
#include "services/analytics/ianalytics.h"

namespace VornNative::Analytics {

// Meets IAnalytics with empty bodies, so callers report as usual and nothing is stored or sent. A
// pure virtual added to the interface needs an empty override here too, or this class becomes
// abstract and cannot be instantiated.
class BaseAnalytics : public VornUtils::SingletonComponent<BaseAnalytics>, public IAnalytics {
public:
    void Init() override {}
    void HighestLevel(int) override {}
    void HighestScore(int) override {}
    void LevelStart(const std::string&) override {}
    void LevelFail(const std::string&) override {}
    void LevelComplete(const std::string&) override {}
    void Report(const std::string&) override {}
    void Report(const std::string&, int) override {}
    void Report(const std::string&, const std::string&, int) override {}
    void Report(const std::string&, const std::string&, const std::string&) override {}
    void Report(const std::string&, const std::string&) override {}
    // No start time is kept, so a TimerEnd without a matching TimerStart makes no difference here.
    void TimerStart(const std::string&) override {}
    void TimerEnd(const std::string&) override {}
    void SendEventWithName(const std::string&) override {}
};

}  // namespace VornNative::Analytics
