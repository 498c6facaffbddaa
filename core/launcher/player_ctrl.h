// Turns the player's release on the launch surface ("PLAYER_TOUCHUP") into a
// launch request to the arena, while this component is active.
#pragma once

#include "engine/scene/component.h"

class PlayerCtrl : public eng::Component {
public:
    std::string typeName() const override { return "PlayerCtrl"; }
    void onEnable() override;
    void onDisable() override;

    // The arena launches the held bomb, else the held cube; nothing while a cube is still arriving.
    void BlockPutInGameZoo();
};
