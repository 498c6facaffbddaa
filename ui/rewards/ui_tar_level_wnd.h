// The level start window: the level's target with a start button that begins
// the level the first time it is pressed. Nothing in the game opens it yet:
// the level flow begins each level itself.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "framework/widgets/ui_display_list.h"
#include "ui/general/ui_pop_animate.h"

class GameRoot;

class UITarLevelWnd : public eng::Component {
public:
    eng::Ref<GameRoot> gameRoot;
    eng::Ref<UIPopAnimate> popAnimate;
    eng::Ref<VornUtils::UIDisplayList> particList;
    bool hasTouchStart = false;

    std::string typeName() const override { return "UITarLevelWnd"; }
    void onDisable() override;

    void OnClickBtn(eng::GameObject* trans);
    void TapToStart();
    void GameInit();
    // The first green-coin band above this balance gives its AddNum; 0 if none.
    static float GetAddGrenCoinNumFromList(float usdCoin);

private:
    GameRoot* Root();
};
