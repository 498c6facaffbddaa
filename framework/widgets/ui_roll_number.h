// A number label that rolls smoothly to a target value in game time: each
// frame covers lerpValue of the remaining distance (at 60 frames a second), and
// the roll ends on the target exactly, raising scrollEndEvent once.
//
//   roll->valueType = StringTool::VALUE_TYPE::THOUSAND_SEPARATOR;
//   roll->targetValue(1250);        // rolls from the shown value
//   roll->ForceSetValue(0);         // jumps (the end event comes next frame)
//
// Wiring: a Label on the same object unless textLabel is set.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "framework/utils/string_tool.h"

namespace VornUtils {

class UIRollNumber : public eng::Component {
public:
    static constexpr const char* REPLACE_STRING = "{{0}}";

    std::string typeName() const override { return "UIRollNumber"; }

    eng::Ref<eng::ui::Label> textLabel;  // found on the same object when unset
    float value = 0;                     // the value shown
    bool showPlusSymbol = false;         // prefix "+ $" to values >= 0
    float _targetValue = 0;
    float lerpValue = 0.1f;   // share of the remaining distance per 1/60 s
    bool playAtStart = true;  // refresh and start a roll when created
    float runWaitTimer = 0;   // seconds of game time before a roll starts
    std::string formatTemplate = "{{0}}";
    StringTool::VALUE_TYPE valueType = StringTool::VALUE_TYPE::INTEGER;
    bool isScrolling = false;
    bool isDelayWait = false;
    std::vector<std::function<void()>> scrollStartEvent;  // never raised
    std::vector<std::function<void()>> scrollEndEvent;    // raised when a roll lands

    float targetValue() const { return _targetValue; }
    // Stores the target and starts a roll.
    void targetValue(float v);
    void ScrollTo(float target) { targetValue(target); }
    // Shows v at once; the roll that follows ends next frame (end event).
    void ForceSetValue(float v);
    // Jumps to the target, cancels a pending delayed start, stops rolling.
    void Stop();
    void ActiveScroll();

    // The text the label gets for the current value.
    std::string FormatText() const;

    void onCreate() override;
    void onUpdate() override;

private:
    void StartScroll();
    void Land();
    void RefreshText();
    eng::ui::Label* Label();
    double waited_ = 0;  // game time spent in the pending delayed start
};

}  // namespace VornUtils
