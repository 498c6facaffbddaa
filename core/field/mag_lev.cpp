/*
 * Rewrites the strength of the nine magnets each frame from the arrow keys, and moves the track
 * object under the vehicle on each fixed step.
 */
#include "core/field/mag_lev.h"

#include <utility>

#include "core/field/magnet.h"
#include "engine/input/input.h"

void MagLev::SetPower(MagnetWheel wheels, float power) {
    const std::pair<MagnetWheel, Magnet*> all[] = {
        {MagnetWheel::FL, FL.get()}, {MagnetWheel::FM, FM.get()}, {MagnetWheel::FR, FR.get()},
        {MagnetWheel::ML, ML.get()}, {MagnetWheel::MM, MM.get()}, {MagnetWheel::MR, MR.get()},
        {MagnetWheel::BL, BL.get()}, {MagnetWheel::BM, BM.get()}, {MagnetWheel::BR, BR.get()},
    };
    // Left is 73 = 1 + 8 + 64, so it picks FL, ML and BL; unassigned magnets are skipped.
    for (const auto& [bit, magnet] : all)
        if (magnet && HasWheel(wheels, bit)) magnet->MagnetForce = power;
}

void MagLev::ResetPower() {
    SetPower(MagnetWheel::Outside, DefaultPower);
    if (Magnet* m = MM.get()) m->MagnetForce = BalancePower;
}

void MagLev::onCreate() { ResetPower(); }

void MagLev::onUpdate() {
    // Resting powers go in first, so a released key stops driving at once. Held keys add up: Up
    // with Left drives five magnets.
    ResetPower();
    using eng::input::Key;
    if (eng::input::keyHeld(Key::Up)) SetPower(MagnetWheel::Front, DrivePower);
    if (eng::input::keyHeld(Key::Left)) SetPower(MagnetWheel::Left, DrivePower);
    if (eng::input::keyHeld(Key::Right)) SetPower(MagnetWheel::Right, DrivePower);
    if (eng::input::keyHeld(Key::Down)) SetPower(MagnetWheel::Back, DrivePower);
}

void MagLev::onFixedStep() {
    eng::GameObject* track = MagTrack.get();
    if (!track) return;
    const eng::Vec3 p = transform()->position();
    track->transform()->setPosition({p.x, 0.0f, p.z});
}
