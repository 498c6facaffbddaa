/*
 * Keeps a list of live particles, ages and moves them, adds new ones along a single or repeating
 * timeline, and turns the list into camera-facing quads on request. Each onUpdate passes the frame
 * time to simulate, which moves the old particles before spawning, so a new one starts at age zero
 * where it was emitted. Ageing does not depend on playing_, so particles left by stop still live
 * out their time. meshForCamera only reads the list and rebuilds one shared mesh per call.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace eng {

namespace {

constexpr float kGravity = 9.81f;

// A soft round dot for particles without a texture.
TexturePtr defaultDot() {
    static TexturePtr t = [] {
        constexpr int n = 32;
        auto tex = std::make_shared<Texture2D>(n, n, "Default-Particle");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                float a = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                tex->setPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
            }
        tex->apply();
        return tex;
    }();
    return t;
}

MaterialPtr defaultParticleMaterial() {
    static MaterialPtr m = [] {
        auto mat = std::make_shared<Material>(ShaderKind::Particle, "Default-Particle");
        mat->setMainTexture(defaultDot());
        return mat;
    }();
    return m;
}

uint64_t nextSeed() {
    static uint64_t counter = 0;
    return 0xC0FFEE123456789ull ^ (++counter * 0x9E3779B97F4A7C15ull);
}

}  // namespace

ParticleSystem::ParticleSystem() : rng_(nextSeed()) {
    mesh_.dynamic = true;
    setSharedMaterial(defaultParticleMaterial());
}

void ParticleSystem::onStart() {
    // play sets the flag too, so a play and stop made before the start are not undone here.
    if (playOnAwake && !autoPlayed_) play();
    autoPlayed_ = true;
}

void ParticleSystem::onUpdate() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    simulate(dt);
}

void ParticleSystem::play() {
    autoPlayed_ = true;
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
        nextBurst_ = 0;
        // simulate stops at the first burst that is not yet due, so the list must be in time
        // order. Bursts added while playing are not sorted until playback starts anew.
        std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    }
    playing_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::clear() { particles_.clear(); }

bool ParticleSystem::isEmitting() const { return playing_ && (looping || time_ < duration); }

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::spawn(int count) {
    if (count <= 0) return;
    const Transform* t = transform();
    Vec3 origin = t ? t->position() : Vec3{};
    Quat rot = t ? t->rotation() : Quat::identity();
    float s = std::max(0.0f, scale);
    // At maxParticles the rest of the request is dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vec3 dir, offset;
        switch (shape) {
            case ParticleShape::Point: dir = Vec3::forward(); break;
            case ParticleShape::Sphere: {
                // Uniform on the sphere.
                float z = rng_.range(-1.0f, 1.0f), a = rng_.range(0.0f, 2 * kPi);
                float r = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = {r * std::cos(a), r * std::sin(a), z};
                // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
                // which encloses an eighth of the sphere.
                offset = dir * (shapeRadius * std::cbrt(rng_.value()));
                break;
            }
            case ParticleShape::Cone: {
                float a = rng_.range(0.0f, 2 * kPi);
                // The clamp keeps the tangent finite. The square root spreads directions evenly
                // over the disc at z = 1: 25 degrees and a draw of 0.25 give 0.466 * 0.5 = 0.233,
                // about 13 degrees.
                float spread = std::tan(std::clamp(coneAngle, 0.0f, 89.0f) * kDeg2Rad) * std::sqrt(rng_.value());
                dir = Vec3{std::cos(a) * spread, std::sin(a) * spread, 1}.normalized();
                float rr = shapeRadius * std::sqrt(rng_.value());
                offset = {std::cos(a) * rr, std::sin(a) * rr, 0};
                break;
            }
        }
        Particle p;
        Vec3 local = offset * s;
        p.position = worldSpace ? origin + rot * local : local;
        Vec3 v = dir * (rng_.range(startSpeed.min, startSpeed.max) * s);
        p.velocity = worldSpace ? rot * v : v;
        // The floor keeps age / lifetime in meshForCamera from dividing by zero.
        p.lifetime = std::max(1e-3f, rng_.range(startLifetime.min, startLifetime.max));
        p.size = rng_.range(startSize.min, startSize.max) * s;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    dt *= std::max(0.0f, simulationSpeed);
    if (dt <= 0) return;
    // Age and move what lives.
    Vec3 gravity = Vec3{0, -kGravity * gravityModifier * std::max(0.0f, scale), 0};
    // Local particles store their velocity in the object's axes, so world-down is turned into
    // them.
    if (!worldSpace && transform()) gravity = transform()->rotation().inverse() * gravity;
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);

    if (!playing_) return;
    // Emission within this cycle, then wrap or end.
    float remaining = dt;
    // Splits dt at cycle ends so that bursts on both sides fire: with duration 5, time_ 4.9 and dt
    // 0.3, it runs 0.1 to the end, wraps, then runs 0.2 of the next cycle.
    while (remaining > 0 && playing_) {
        float cycleLeft = looping ? duration - time_ : std::max(0.0f, duration - time_);
        float step = duration > 0 ? std::min(remaining, std::max(0.0f, cycleLeft)) : remaining;
        float end = time_ + step;
        for (; nextBurst_ < bursts.size(); ++nextBurst_) {
            if (bursts[nextBurst_].time > end + 1e-6f) break;
            spawn(bursts[nextBurst_].count);
        }
        if (rateOverTime > 0 && step > 0) {
            // Carries the fraction between steps: at 10 per second and dt 0.02 each step adds 0.2,
            // so one particle comes about every fifth step.
            emitDebt_ += rateOverTime * step;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            spawn(n);
        }
        time_ = end;
        remaining -= step;
        if (duration <= 0 || time_ + 1e-6f >= duration) {
            if (looping && duration > 0) {
                time_ = 0;
                nextBurst_ = 0;
            } else {
                // With a positive duration, holding time_ here makes later calls take a zero step,
                // so they emit nothing more and only check whether particles remain.
                time_ = duration;
                // A finished cycle keeps playing until its last particle dies.
                if (particles_.empty()) playing_ = false;
                break;
            }
        }
        // A zero step leaves remaining as it was, so the loop would not end. This happens when
        // duration is lowered below time_ while looping.
        if (step <= 0) break;
    }
}

// The returned mesh is overwritten by the next call, so one camera's quads must be drawn before
// another camera asks.
const Mesh* ParticleSystem::meshForCamera(const Camera& camera, Mat4& model) {
    if (particles_.empty()) return nullptr;
    const Transform* ct = camera.transform();
    Quat cr = ct->rotation();
    Vec3 right = cr * Vec3::right(), up = cr * Vec3::up(), facing = cr * Vec3::back();
    model = worldSpace ? Mat4::identity() : transform()->localToWorldMatrix();
    if (!worldSpace) {
        // Billboard axes in the object's space.
        Quat inv = transform()->rotation().inverse();
        // The model matrix will rotate the quads, so the camera axes are turned back by the same
        // rotation first.
        right = inv * right;
        up = inv * up;
        facing = inv * facing;
    }
    mesh_.positions.clear();
    mesh_.normals.clear();
    mesh_.uvs.clear();
    mesh_.colors.clear();
    auto& idx = mesh_.mutableIndices(0);
    idx.clear();
    bool tint = !colorOverLifetime.keys.empty();
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        float half = 0.5f * p.size * lerpUnclamped(1.0f, endSizeFactor, life);
        Color c = p.color;
        if (tint) {
            Color g = colorOverLifetime.evaluate(life);
            c = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
        }
        auto base = static_cast<uint32_t>(mesh_.positions.size());
        Vec3 r = right * half, u = up * half;
        mesh_.positions.insert(mesh_.positions.end(), {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u});
        mesh_.uvs.insert(mesh_.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (int k = 0; k < 4; ++k) {
            mesh_.normals.push_back(facing);
            mesh_.colors.push_back(c);
        }
        // Corners run bottom left, bottom right, top right, top left, so 0-3-2 and 0-2-1 wind
        // clockwise as the camera sees them.
        idx.insert(idx.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    mesh_.markChanged();
    return &mesh_;
}

}  // namespace eng
