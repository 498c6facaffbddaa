// Counts game time toward a target and raises OnTimeEvents at each end; it can
// repeat a number of cycles (or endlessly) with a random spread on each next
// cycle, and start after a delay. Runs only while enabled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace VornUtils {

class BhvTimer : public eng::Component {
public:
    bool activeAtStart = true;
    std::string tid;       // a label for the scene's author
    int targetLoop = 0;    // cycles to run; 0 or less is endless
    float curTime = 0;
    float endTime = 0;     // this cycle's end
    float targetTime = 2;  // seconds of one cycle before the spread
    int loopTime = 0;      // cycles completed
    float targetTimeRandom = 0;  // each next cycle ends within targetTime +- this
    std::vector<std::function<void()>> OnTimeEvents;

    bool isRunning() const { return _isRunning; }
    float CurTime() const { return curTime; }
    float LeftTime() const { return endTime - curTime; }
    // curTime / targetTime; 0 for a target of 0 or less.
    float GetProgress() const;

    // An interval of 0 or less would end a cycle every frame without end: it is
    // refused with an error and the timer stays stopped. Each start also drops
    // a delayed start still waiting.
    void StartTimer();
    void StartTimer(float interval, int repeat, float spread);
    // One cycle of `interval` after `delay` seconds (a negative delay counts
    // as 0); a second call replaces a start still waiting.
    void DelayStartTimer(float delay, float interval);
    void ResetTime() { curTime = 0; }
    void StopTimer();

    void onCreate() override;
    void onUpdate() override;

private:
    bool refuse(float interval, const char* what);
    void cancelDelayedStart();
    eng::Sequence startAfter(float delay);

    bool _isRunning = false;
    eng::SequenceHandle delayed_;
};

}  // namespace VornUtils
