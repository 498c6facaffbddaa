// Drives the strength of a group of magnets: every frame its MagnetForce is
// copied into each magnet found among its children when it was created.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class Magnet;

class MagnetForceSetter : public eng::Component {
public:
    float MagnetForce = 0.0f;
    std::vector<eng::Ref<Magnet>> m_magnets;

    std::string typeName() const override { return "MagnetForceSetter"; }
    void onCreate() override;
    void onUpdate() override;
};
