// A simple particle system: particles emitted in bursts and continuously from
// a point, sphere or cone, living a random lifetime, moving with gravity and
// coloured and sized over their life; drawn as camera-facing quads. It is
// simulated in its onUpdate, drawn or not, so isPlaying() is right headless.
#pragma once

#include <vector>

#include "engine/base/random.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace eng {

// A value picked uniformly between min and max for each particle.
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleShape { Point, Sphere, Cone };

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 10;
    };
    struct Particle {
        Vec3 position, velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color;
    };

    // Main settings.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    MinMax startLifetime{1.0f};
    MinMax startSpeed{5.0f};
    MinMax startSize{0.2f};
    Color startColor = Color::white();
    float gravityModifier = 0;  // times 9.81 m/s² downward
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool worldSpace = true;  // particles stay where emitted when the object moves
    // Multiplies sizes, speeds, shape and gravity (a scaled effect).
    float scale = 1.0f;

    // Emission.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;

    // Shape: directions around the object's forward (+Z).
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;

    // Over the lifetime: colour multiplier (no keys: none) and size at the end.
    Gradient colorOverLifetime;
    float endSizeFactor = 1.0f;

    void play();
    // Ends emission; living particles fade out unless clear.
    void stop(bool clearParticles = false);
    void clear();
    void emit(int count);
    // Emitting, or particles still alive after a non-looping cycle; false once stopped.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }
    // Seeds this system's own random source (emission does not touch the global one).
    void setSeed(uint64_t seed) { rng_.reseed(seed); }

    // Advances by dt seconds (onUpdate does this every frame).
    void simulate(float dt);

    void onStart() override;
    void onUpdate() override;
    const Mesh* meshForCamera(const Camera& camera, Mat4& model) override;

private:
    void spawn(int count);
    std::vector<Particle> particles_;
    Rng rng_;
    float time_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool autoPlayed_ = false;
    Mesh mesh_{"Particles"};
};

}  // namespace eng
