// The simulated analytics service: every event becomes one JSON line appended
// to a file in the data folder ("analytics.file"): a sequence number, the wall
// time in milliseconds, the key and its parameters. The main thread only
// formats the line and queues it; a writer thread owns the file, so play never
// waits for the disk. A file that cannot be written is logged once; events
// after that are dropped and play goes on.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "services/analytics/analytics_service.h"

namespace VornNative::Analytics {

class AnalyticsFileSink : public IAnalyticsService {
public:
    explicit AnalyticsFileSink(std::filesystem::path file);
    ~AnalyticsFileSink() override;

    void CheckDependencies(std::function<void(int status)> done) override;
    void LogEvent(const std::string& name, std::optional<EventParam> param = std::nullopt) override;

    // One event as its line (no line break): event names and texts come from the
    // game and remote values, so bytes that are not UTF-8 are replaced, never thrown on.
    static std::string FormatLine(long long seq, long long wallMs, const std::string& name,
                                  const std::optional<EventParam>& param);

    // Blocks until every queued line has been written (tests, shutdown).
    void Flush();
    const std::filesystem::path& file() const { return file_; }

private:
    void writerLoop();

    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> queue_;
    bool stop_ = false, writing_ = false, failed_ = false;
    long long seq_ = 0;
    std::thread writer_;
};

}  // namespace VornNative::Analytics
