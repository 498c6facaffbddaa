// The target-reached window between a win and its reward: empties the arena,
// celebrates for 1.5 s, clears GameManager::isInWining, closes and, once its
// out-animation is over, opens the level reward window in level-complete form.
// It raises no pause: the reward window pauses the game when it opens.
#pragma once

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "framework/singletons/modal_window.h"
#include "framework/widgets/ui_switch_child.h"
#include "ui/general/ui_pop_animate.h"

class UITarDoneWnd : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr float kHandOverSeconds = 1.5f;

    eng::Ref<VornUtils::UISwitchChild> switchChild;  // look 1: target reached
    eng::Ref<UIPopAnimate> popani;

    std::string typeName() const override { return "UITarDoneWnd"; }
    void Init();
    // It covers play but takes no answer: it hands over by itself.
    bool IsAwaitingAnswer() const override { return false; }

    // Openings so far; the current one is this number.
    int Openings() const { return openings_; }

private:
    eng::Sequence HandOver(int opening);
    int openings_ = 0;
};
