// An on/off control: a click flips it (or, in a group that allows no empty
// choice, turns it on and the others off). The check visual shows while on.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/control.h"

namespace eng::ui {

class Visual;
class ToggleGroup;

class ToggleSwitch : public Control {
public:
    ~ToggleSwitch() override;
    std::string typeName() const override { return "ToggleSwitch"; }
    unsigned pointerMask() const override;
    void onPointerClick(PointerEvent& e) override;
    void onEnable() override;

    bool isOn() const { return on_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // The visual shown while on (a check mark).
    void setCheckVisual(Visual* v);
    Visual* checkVisual() const;
    void setGroup(ToggleGroup* g);
    ToggleGroup* group() const { return group_; }

    int addChangeHandler(std::function<void(bool)> h);
    void removeChangeHandler(int id);

private:
    void set(bool on, bool notify);
    void showCheck();
    bool on_ = false;
    Ref<Visual> check_;
    ToggleGroup* group_ = nullptr;
    std::vector<std::pair<int, std::function<void(bool)>>> handlers_;
    int nextId_ = 1;
    friend class ToggleGroup;
};

class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;
    std::string typeName() const override { return "ToggleGroup"; }
    bool allowSwitchOff = false;
    const std::vector<ToggleSwitch*>& toggles() const { return toggles_; }
    ToggleSwitch* activeToggle() const;

private:
    friend class ToggleSwitch;
    void add(ToggleSwitch* t);
    void remove(ToggleSwitch* t);
    void turnedOn(ToggleSwitch* t);
    std::vector<ToggleSwitch*> toggles_;
};

}  // namespace eng::ui
