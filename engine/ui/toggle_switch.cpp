/*
 * Keeps on/off switches, their check visuals and their groups in step. Every change of on_ goes
 * through set(), which updates the check, then lets the group turn the others off, then calls the
 * handlers. Switch and group hold plain pointers to each other, so each destructor clears the
 * other's side.
 */
#include "engine/ui/toggle_switch.h"

#include <algorithm>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/ui/visual.h"

namespace eng::ui {

ToggleSwitch::~ToggleSwitch() {
    if (group_) group_->remove(this);
}

unsigned ToggleSwitch::pointerMask() const { return Control::pointerMask() | PointerMask::Click; }

void ToggleSwitch::onEnable() {
    Control::onEnable();
    showCheck();
}

void ToggleSwitch::onPointerClick(PointerEvent&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (on_ && group_ && !group_->allowSwitchOff) return;
    setIsOn(!on_);
}

void ToggleSwitch::setIsOn(bool on) { set(on, true); }
void ToggleSwitch::setIsOnWithoutNotify(bool on) { set(on, false); }

void ToggleSwitch::set(bool on, bool notify) {
    if (on == on_) return;
    on_ = on;
    showCheck();
    if (on && group_) group_->turnedOn(this);
    if (!notify) return;
    // Handlers run from a copy, so one that adds or removes handlers does not disturb the loop;
    // one removed meanwhile is still called this time.
    auto snapshot = handlers_;
    for (auto& entry : snapshot) Runtime::guarded(this, "toggle handler", [&, &h = entry.second] { h(on_); });
}

void ToggleSwitch::setCheckVisual(Visual* v) {
    check_ = v;
    showCheck();
}

Visual* ToggleSwitch::checkVisual() const { return check_.get(); }

void ToggleSwitch::showCheck() {
    if (Visual* v = check_.get()) v->setEnabled(on_);
}

void ToggleSwitch::setGroup(ToggleGroup* g) {
    // Leaving the old group first keeps the switch in one list at a time; null only leaves.
    if (group_) group_->remove(this);
    group_ = g;
    if (g) {
        g->add(this);
        if (on_) g->turnedOn(this);
    }
}

int ToggleSwitch::addChangeHandler(std::function<void(bool)> h) {
    handlers_.emplace_back(nextId_, std::move(h));
    return nextId_++;
}

void ToggleSwitch::removeChangeHandler(int id) {
    std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
}

ToggleGroup::~ToggleGroup() {
    for (ToggleSwitch* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::add(ToggleSwitch* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::remove(ToggleSwitch* t) { std::erase(toggles_, t); }

void ToggleGroup::turnedOn(ToggleSwitch* on) {
    // This goes one level deep: turning a switch off runs set(false), which does not call the
    // group again.
    for (ToggleSwitch* t : toggles_)
        if (t != on && t->isOn()) t->setIsOn(false);
}

ToggleSwitch* ToggleGroup::activeToggle() const {
    for (ToggleSwitch* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

}  // namespace eng::ui
