// The level-up window of the core level: shows the new core level and a coin
// reward, pauses the game while open, and on its button resumes, runs the
// opener's close action and credits the coins through the currency bar.
// Nothing in the game opens it yet (the core level does not rise).
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "framework/singletons/modal_window.h"
#include "ui/general/ui_pop_animate.h"

class UILevelUp : public eng::Component, public VornUtils::IModalWindow {
public:
    std::function<void()> closeCallBack;
    eng::Ref<eng::ui::Label> coinNubTxt;
    eng::Ref<eng::ui::Label> LevelNubTxt;
    eng::Ref<UIPopAnimate> uIPopAnimate;

    std::string typeName() const override { return "UILevelUp"; }
    void Init(int levelNub, std::function<void()> callback);
    void OnClickBtn();

    // The coin reward at this balance: the coin table's band, cut near the first card's cost.
    static float GetAddGrenCoinNumFromList(float coin);
    float Reward() const { return reward_; }
    bool IsAwaitingAnswer() const override { return open_; }

private:
    float reward_ = 0;
    bool open_ = false;
};
