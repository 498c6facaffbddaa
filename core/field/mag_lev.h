// A magnetic test vehicle: nine magnets in a 3 × 3 grid (front, middle, back ×
// left, middle, right). At rest the outer eight hold DefaultPower and the middle
// one BalancePower; a held arrow key drives the front, left, right or back
// wheels with DrivePower. MagTrack follows the vehicle along the ground.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"

class Magnet;

// Which of the nine magnets: one bit each, and the named sets.
enum class MagnetWheel : unsigned {
    None = 0,
    FL = 1,
    FM = 2,
    FR = 4,
    ML = 8,
    MM = 16,
    MR = 32,
    BL = 64,
    BM = 128,
    BR = 256,
    Front = 7,
    Left = 73,
    Right = 292,
    Back = 448,
    Outside = 495,
};

constexpr MagnetWheel operator|(MagnetWheel a, MagnetWheel b) {
    return static_cast<MagnetWheel>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasWheel(MagnetWheel set, MagnetWheel wheel) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(wheel)) != 0;
}

class MagLev : public eng::Component {
public:
    eng::Ref<Magnet> FL, FM, FR, ML, MM, MR, BL, BM, BR;
    float DefaultPower = 0.0f;
    float BalancePower = 0.0f;
    float DrivePower = 0.0f;
    eng::Ref<eng::GameObject> MagTrack;

    std::string typeName() const override { return "MagLev"; }
    void onCreate() override;
    void onUpdate() override;
    void onFixedStep() override;

    // Sets the strength of every magnet whose bit is in `wheels`.
    void SetPower(MagnetWheel wheels, float power);

private:
    void ResetPower();
};
