// Frame-rate counter on the debug overlay ("FPS:" and the rate, top-left),
// measured on real (unscaled) time every half second; optionally sets the
// application's target frame rate when created.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class FPSWatcher : public eng::Component {
public:
    static inline float f_Fps = 0;  // last measured rate
    float f_UpdateInterval = 0.5f;
    float f_LastInterval = 0;  // real time of the last measurement
    int i_Frames = 0;          // frames since then
    bool SetTargetFrameRate = false;
    int targetFrameRate = 60;

    std::string typeName() const override { return "FPSWatcher"; }
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

    // Green above 50, yellow above 40 up to 50, red at 40 and below.
    static eng::Color RateColor(float fps);
    static std::string RateText(float fps);  // "FPS:" + two decimals

private:
    int panel_ = 0;
};
