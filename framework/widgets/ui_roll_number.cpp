#include "framework/widgets/ui_roll_number.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "engine/time/time.h"

namespace VornUtils {

namespace {
constexpr float kLandDistance = 0.001f;
}

void UIRollNumber::onCreate() {
    Label();
    if (playAtStart) {
        RefreshText();
        StartScroll();
    }
}

eng::ui::Label* UIRollNumber::Label() {
    if (!textLabel) textLabel = eng::Ref<eng::ui::Label>(gameObject()->getComponent<eng::ui::Label>());
    return textLabel.get();
}

void UIRollNumber::targetValue(float v) {
    _targetValue = v;
    StartScroll();
}

void UIRollNumber::ForceSetValue(float v) {
    Stop();
    value = _targetValue = v;
    StartScroll();
    RefreshText();
}

void UIRollNumber::Stop() {
    value = _targetValue;
    isDelayWait = false;
    waited_ = 0;
    isScrolling = false;
    RefreshText();
}

void UIRollNumber::ActiveScroll() {
    isScrolling = true;
    isDelayWait = false;
    waited_ = 0;
}

void UIRollNumber::StartScroll() {
    if (isScrolling) return;
    if (runWaitTimer > 0) {
        if (isDelayWait) return;
        isDelayWait = true;
        waited_ = 0;
        return;
    }
    isScrolling = true;
}

void UIRollNumber::onUpdate() {
    if (isDelayWait) {
        // Counted here rather than in a sequence, so a counter hidden while it
        // waits starts its roll once shown instead of never.
        waited_ += eng::Time::deltaTime();
        if (waited_ + 1e-6 >= runWaitTimer) ActiveScroll();
        return;
    }
    if (!isScrolling) return;
    if (!std::isfinite(_targetValue) || !(lerpValue > 0)) {
        eng::log::warnf("UIRollNumber", "'{}': cannot roll to {} with lerpValue {}; set at once", gameObject()->name(),
                        _targetValue, lerpValue);
        Land();
        return;
    }
    float k = std::min(1.0f, eng::Time::deltaTime() * 60.0f * lerpValue);
    if (!(k > 0)) return;  // time stands still
    if (!std::isfinite(value)) value = _targetValue;
    float next = value + (_targetValue - value) * k;
    // Near a large target a float step can round back to the same value and
    // never get within the landing distance: a step that changes nothing lands.
    bool stalled = next == value;
    value = next;
    if (stalled || std::fabs(value - _targetValue) <= kLandDistance) {
        Land();
        return;
    }
    RefreshText();
}

void UIRollNumber::Land() {
    value = _targetValue;
    isScrolling = false;
    RefreshText();
    // Copied: a listener may add or remove listeners.
    std::vector<std::function<void()>> listeners = scrollEndEvent;
    for (auto& fn : listeners)
        if (fn) fn();
}

std::string UIRollNumber::FormatText() const {
    std::string s = StringTool::Format(value, valueType);
    const std::string token = REPLACE_STRING;
    if (formatTemplate.find(token) != std::string::npos) {
        std::string out = formatTemplate;
        for (size_t at = out.find(token); at != std::string::npos; at = out.find(token, at + s.size()))
            out.replace(at, token.size(), s);
        s = std::move(out);
    }
    if (value >= 0 && showPlusSymbol) s = "+ $" + s;
    return s;
}

void UIRollNumber::RefreshText() {
    eng::ui::Label* label = Label();
    if (!label || valueType == StringTool::VALUE_TYPE::CUSTOMER) return;
    std::string s = FormatText();
    if (label->text() != s) label->setText(std::move(s));
}

}  // namespace VornUtils
