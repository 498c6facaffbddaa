// The magnet field. Every physics step each absorbable magnet's body is pushed
// by all other magnets of strength 5 or more that do not share its parent
// object: F = Permeability × q1 × q2 / (4π r) along the line between them,
// toward the other magnet for unlike poles, away for like poles, weighted by
// q1 × q2, capped at MaxForce in total and applied through the body's centre
// of mass.
//
// Cubes in play all sit under the arena's cube parent, so they never act on one
// another: settled cubes (strength 20, north, absorbable) drift toward magnets
// placed elsewhere in the scene. How the game scene places them:
//   - one object per entry of "magnets" in assets/config/arena.json, each a root
//     object (or any parent other than the cube parent) named by "name", at
//     "position" relative to the arena centre, carrying a Magnet with
//     MagnetForce = "strength", MagneticPole = "pole" and CanBeabsorb false, and
//     no Rigidbody (the field never moves it);
//   - the shipped entry is a single south-pole magnet of strength 7 set 3
//     below the centre of the floor. Below the floor its horizontal pull fades
//     to nothing at the centre, so the pile's core (about 1.5 around the
//     centre) rests on friction instead of being squeezed onto a point, while a
//     cube anywhere from 2 to beyond the zone's edge slides in at about 6 m/s²;
//   - one MagnetWorld in the scene, with "magnet_world" of arena.json.
// BuildArenaMagnets (scenes/cube_template.h) does all of this.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class Magnet;

class MagnetWorld : public eng::Component {
public:
    // Magnets weaker than this exert nothing.
    static constexpr float kMinSourceStrength = 5.0f;

    float Permeability = 0.05f;
    float MaxForce = 10000.0f;
    bool UseScaleForDebugDraw = false;

    std::string typeName() const override { return "MagnetWorld"; }
    void onFixedStep() override;

    // The force on m1 from m2 alone, before the field's q1 × q2 weighting.
    eng::Vec3 CalculateGilbertForce(const Magnet& m1, const Magnet& m2) const;
    // The same from plain values (positions, strengths, whether the poles are equal).
    eng::Vec3 GilbertForce(eng::Vec3 p1, float q1, eng::Vec3 p2, float q2, bool samePole) const;
    // The total force the field puts on `magnet` now (capped), whether or not it is absorbable.
    eng::Vec3 FieldOn(const Magnet& magnet);

    // One field step: pushes every absorbable magnet's body.
    void ApplyField();

private:
    struct Source {
        const Magnet* magnet;
        eng::Vec3 position;
        float strength;
        int pole;
    };
    struct Group {
        const void* parent;
        size_t begin, end;
    };
    void CollectSources();
    eng::Vec3 SumOn(const Magnet* self, eng::Vec3 position, float strength, int pole, const void* parent) const;

    std::vector<Source> sources_;
    std::vector<Group> groups_;
    std::vector<const void*> parents_;  // scratch: group of each source in collection order
};
