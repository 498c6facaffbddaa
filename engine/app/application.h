// The application: sets up the platform, runs the main loop (input, fixed
// steps, frame, late frame, end of frame, render, present) windowed or
// headless, and reports statistics at exit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/frame_time_summary.h"
#include "engine/app/options.h"
#include "engine/platform/data_lock.h"

namespace eng {

// A windowed backend (window, GL context, input pump, presentation). The render
// layer provides one; without it the app runs headless.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual bool open(const AppOptions& options) = 0;
    // Pumps window events; false once the user asked to quit.
    virtual bool pumpEvents() = 0;
    virtual void present() = 0;
    virtual void close() = 0;
};

class Application {
public:
    static Application& get();

    // Runs the game until quit or the time limit; returns the process exit code.
    int run(const AppOptions& options, const std::string& firstScene);
    void quit() { quitRequested_ = true; }
    const AppOptions& options() const { return options_; }
    bool headless() const { return options_.headless || !presenter_; }

    // Set by the render layer before run().
    void setPresenterFactory(std::function<std::unique_ptr<Presenter>()> factory) { presenterFactory_ = std::move(factory); }
    // Fields added to the --stats line: name and a JSON value text.
    void addStatsField(std::string name, std::function<std::string()> value);
    // Runs at start-up once the platform is ready, before the first scene loads.
    void onStartup(std::function<void()> fn) { startup_.push_back(std::move(fn)); }
    void onShutdown(std::function<void()> fn) { shutdown_.push_back(std::move(fn)); }
    // Something the run was asked to do did not happen (a screenshot not written,
    // the record not saved): logged as an error, printed at exit, and the exit
    // code is kFailedExit instead of 0.
    void reportFailure(std::string message);
    static constexpr int kFailedExit = 1;

    // Frame-time figures of this run (CPU milliseconds per frame).
    struct FrameStats {
        long long frames = 0;
        double medianMs = 0, p99Ms = 0, maxMs = 0;
    };
    FrameStats frameStats() const;
    std::string statsLine() const;

private:
    Application() = default;
    static std::string loadSettings(const AppOptions& options);
    AppOptions options_;
    std::unique_ptr<Presenter> presenter_;
    std::function<std::unique_ptr<Presenter>()> presenterFactory_;
    std::vector<std::pair<std::string, std::function<std::string()>>> statsFields_;
    std::vector<std::function<void()>> startup_, shutdown_;
    FrameTimeSummary frameMs_;  // fixed size however long the run
    long long framesRun_ = 0;
    std::vector<std::string> failures_;
    bool quitRequested_ = false;
    // Held from the start of a run until the process ends (or a later run
    // takes another folder).
    platform::DataLock dataLock_;
};

}  // namespace eng
