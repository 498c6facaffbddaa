/*
 * Queues events as JSON lines and appends them to a file from its own thread. LogEvent formats a
 * line and wakes writerLoop, which takes the whole queue and writes it with the mutex released.
 * The queue, the sequence number and the three flags are guarded by that mutex, while the file
 * handle is local to the loop.
 */
#include "services/analytics/analytics_file_sink.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/main_thread.h"

namespace VornNative::Analytics {

AnalyticsFileSink::AnalyticsFileSink(std::filesystem::path file) : file_(std::move(file)) {
    // Started in the body, once the members the loop uses have been constructed.
    writer_ = std::thread([this] { writerLoop(); });
}

// Lines still queued are written first: the loop leaves only when stop_ is set and the queue is
// empty, and join waits for that.
AnalyticsFileSink::~AnalyticsFileSink() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void AnalyticsFileSink::CheckDependencies(std::function<void(int)> done) {
    const int status = static_cast<int>(eng::Settings::shared().getInt("sim.analytics.dependency_status", 0));
    eng::mainthread::post([done = std::move(done), status] {
        if (done) done(status);
    });
}

std::string AnalyticsFileSink::FormatLine(long long seq, long long wallMs, const std::string& name,
                                          const std::optional<EventParam>& param) {
    nlohmann::json line;
    nlohmann::json params = nlohmann::json::object();
    // Visiting keeps the held type, so a number stays a JSON number and text stays a string.
    if (param) std::visit([&](const auto& v) { params[param->name] = v; }, param->value);
    line["seq"] = seq;
    line["time"] = wallMs;
    line["key"] = name;
    line["params"] = std::move(params);
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsFileSink::LogEvent(const std::string& name, std::optional<EventParam> param) {
    const auto wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    {
        // Numbering and queueing share one lock, so lines reach the file in sequence order even
        // with several calling threads.
        std::lock_guard lock(mutex_);
        if (failed_) return;
        queue_.push_back(FormatLine(++seq_, wallMs, name, param));
    }
    wake_.notify_one();
}

void AnalyticsFileSink::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the writer empties it before writing, and writing_ covers that
    // batch.
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void AnalyticsFileSink::writerLoop() {
    std::FILE* out = nullptr;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty() && stop_) break;
        std::deque<std::string> batch;
        batch.swap(queue_);
        writing_ = true;
        lock.unlock();
        bool ok = true;
        // Opened with the first batch, in append mode, so lines from earlier runs are kept.
        if (!out) out = std::fopen(file_.string().c_str(), "ab");
        if (!out) ok = false;
        for (const std::string& l : batch) {
            if (!ok) break;
            ok = std::fwrite(l.data(), 1, l.size(), out) == l.size() && std::fputc('\n', out) != EOF;
        }
        if (ok && std::fflush(out) != 0) ok = false;
        lock.lock();
        writing_ = false;
        if (!ok && !failed_) {
            failed_ = true;
            // Lines queued during the failed write go too; failed_ then keeps new ones out, so
            // Flush can still return.
            queue_.clear();
            eng::log::errorf("Analytics", "cannot write the analytics file '{}'; events are dropped from now on",
                             file_.filename().string());
        }
        idle_.notify_all();
    }
    if (out) std::fclose(out);
    idle_.notify_all();
}

}  // namespace VornNative::Analytics
