// The analytics facade's implementation: forwards each report to the analytics
// service once its dependency check passed; until then every report is dropped.
// Lives on its own persistent object "[GPAnalytics]".
#pragma once

#include <memory>

#include "framework/singletons/singleton_component.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/ianalytics.h"

namespace VornNative::Analytics {

class GPAnalytics : public VornUtils::SingletonComponent<GPAnalytics>, public IAnalytics {
public:
    GPAnalytics();
    ~GPAnalytics() override;

    IAnalyticsService* app = nullptr;  // set when Init succeeded
    bool hasInit = false;

    void Init() override;
    void HighestLevel(int level) override;
    void HighestScore(int score) override;
    void LevelStart(const std::string& level) override;
    void LevelFail(const std::string& level) override;
    void LevelComplete(const std::string& level) override;
    void Report(const std::string& key) override;
    void Report(const std::string& key, int value) override;
    void Report(const std::string& key, const std::string& param, int value) override;
    void Report(const std::string& key, const std::string& param, const std::string& value) override;
    void Report(const std::string& key, const std::string& value) override;
    void TimerStart(const std::string& key) override;
    void TimerEnd(const std::string& key) override;
    void SendEventWithName(const std::string& key) override;

    // Another service (tests); the default writes JSON lines in the data folder.
    void SetService(std::unique_ptr<IAnalyticsService> service);
    IAnalyticsService& Service() { return *service_; }

private:
    void log(const std::string& name, std::optional<EventParam> param = std::nullopt);
    std::unique_ptr<IAnalyticsService> service_;
    bool initStarted_ = false;
};

}  // namespace VornNative::Analytics
