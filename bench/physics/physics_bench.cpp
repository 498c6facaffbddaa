// Cost of one physics step through our layer (sync, Bullet, write-back, contact
// delivery) against plain Bullet stepping the same bodies with the same
// settings. Cubes stand in a grid on the floor, resting (asleep) or moving
// (sliding back and forth in their lanes, the velocity set every step, so both
// worlds keep the very same contacts). BM_Layer has no contact listeners;
// BM_Listening gives each cube one (the game's case); BM_Frame runs the whole
// runtime frame with the velocity set from onFixedStep. A table of ratios to
// plain Bullet follows the runs.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/reset.h"
#include "engine/physics/internal.h"
#include "engine/physics/physics.h"
#include "engine/scene/runtime.h"

namespace {

using eng::Vec3;

constexpr float kSpacing = 1.5f;
constexpr int kSettleSteps = 200;

Vec3 gridPosition(int i, int n) {
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    float half = (side - 1) * kSpacing * 0.5f;
    return {(i % side) * kSpacing - half, 0.5f, (i / side) * kSpacing - half};
}

// Every cube slides the same way, turning each second, so none ever meets another.
Vec3 laneVelocity(long long step) { return {(step / 50) % 2 == 0 ? 2.0f : -2.0f, 0, 0}; }

// ---- our layer ---------------------------------------------------------------

struct Driver : eng::Component {
    eng::Rigidbody* rb = nullptr;
    void onStart() override { rb = gameObject()->getComponent<eng::Rigidbody>(); }
    void onFixedStep() override { rb->setVelocity(laneVelocity(eng::physics::world().stepCount())); }
};

// Listens to contacts and does nothing with them.
struct Listener : eng::Component {
    int stays = 0;
    void onContactStay(const eng::Collision&) override { ++stays; }
};

enum Extras { None = 0, Drivers = 1, Listeners = 2 };

struct LayerScene {
    std::vector<eng::Rigidbody*> bodies;
    bool moving;
    LayerScene(int n, bool moving_, int extras) : moving(moving_) {
        eng::resetAll();
        eng::GameObject* floor = eng::GameObject::create("Floor");
        floor->transform()->setPosition({0, -0.5f, 0});
        floor->addComponent<eng::BoxCollider>(Vec3{200, 1, 200});
        for (int i = 0; i < n; ++i) {
            eng::GameObject* g = eng::GameObject::create("Cube");
            g->transform()->setPosition(gridPosition(i, n));
            bodies.push_back(g->addComponent<eng::Rigidbody>());
            g->addComponent<eng::BoxCollider>();
            if (moving && (extras & Drivers)) g->addComponent<Driver>();
            if (extras & Listeners) g->addComponent<Listener>();
        }
        eng::runtime().frame(0.02);
        for (int s = 0; s < kSettleSteps; ++s) stepDirect();
    }
    ~LayerScene() { eng::resetAll(); }
    void stepDirect() {
        if (moving) {
            Vec3 v = laneVelocity(eng::physics::world().stepCount());
            for (eng::Rigidbody* rb : bodies) rb->setVelocity(v);
        }
        eng::physics::world().step();
    }
};

// ---- plain Bullet --------------------------------------------------------------

struct BulletScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(100, 0.5f, 100)};
    btBoxShape cubeShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btRigidBody> floor;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    bool moving;
    long long steps = 0;

    explicit BulletScene(int n, bool moving_) : moving(moving_) {
        // The settings our layer uses, so that both simulate the same thing.
        const eng::physics::WorldSettings s;
        world.setGravity(btVector3(s.gravity.x, s.gravity.y, s.gravity.z));
        world.getSolverInfo().m_numIterations = s.solverIterations;
        world.getSolverInfo().m_restitutionVelocityThreshold = s.bounceThreshold;
        world.setForceUpdateAllAabbs(false);
        gDeactivationTime = s.sleepTime;
        const float friction = std::sqrt(0.6f);  // Bullet multiplies; ours averages 0.6 and 0.6
        floor = std::make_unique<btRigidBody>(0, nullptr, &floorShape);
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor->setFriction(friction);
        world.addRigidBody(floor.get());
        btVector3 inertia;
        cubeShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < n; ++i) {
            auto rb = std::make_unique<btRigidBody>(1, nullptr, &cubeShape, inertia);
            Vec3 p = gridPosition(i, n);
            rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            rb->setDamping(0, eng::physics::detail::dampingFor(0.05f));
            rb->setSleepingThresholds(s.sleepLinearVelocity, s.sleepAngularVelocity);
            rb->setFriction(friction);
            world.addRigidBody(rb.get());
            bodies.push_back(std::move(rb));
        }
        for (int k = 0; k < kSettleSteps; ++k) step();
    }
    ~BulletScene() {
        for (auto& rb : bodies) world.removeRigidBody(rb.get());
        world.removeRigidBody(floor.get());
    }
    void step() {
        if (moving) {
            Vec3 v = laneVelocity(steps);
            for (auto& rb : bodies) {
                rb->setLinearVelocity(btVector3(v.x, v.y, v.z));
                rb->activate();
            }
        }
        world.stepSimulation(0.02f, 0, 0.02f);
        ++steps;
    }
};

// ---- the comparison -------------------------------------------------------------

enum Variant { Bare, Listening, WholeFrame };

double median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Steps both worlds in turn within each iteration, so that machine load hits
// both alike, and reports the median step time of each and their ratio.
void BM_Compare(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    const auto variant = static_cast<Variant>(state.range(2));
    BulletScene plain(n, moving);
    LayerScene ours(n, moving, variant == Listening ? Listeners : variant == WholeFrame ? Drivers : None);
    std::vector<double> tPlain, tOurs;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        plain.step();
        auto t1 = Clock::now();
        if (variant == WholeFrame)
            eng::runtime().frame(0.02);
        else
            ours.stepDirect();
        auto t2 = Clock::now();
        tPlain.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        tOurs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    double mp = median(tPlain), mo = median(tOurs);
    state.counters["bullet_us"] = mp;
    state.counters["ours_us"] = mo;
    state.counters["ratio"] = mo / mp;
}

void cases(benchmark::internal::Benchmark* b) {
    for (int variant : {Bare, Listening, WholeFrame})
        for (int moving : {0, 1})
            for (int n : {50, 200, 500}) b->Args({n, moving, variant});
    b->ArgNames({"cubes", "moving", "variant"})->Unit(benchmark::kMicrosecond)->MinTime(0.5);
}
BENCHMARK(BM_Compare)->Apply(cases);

// Prints the usual table, then one line per case with the medians and ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            auto get = [&](const char* k) {
                auto it = r.counters.find(k);
                return it == r.counters.end() ? 0.0 : static_cast<double>(it->second);
            };
            lines.push_back({r.run_name.str(), get("bullet_us"), get("ours_us"), get("ratio")});
        }
    }
    void printRatios() const {
        static const char* variants[] = {"layer step", "layer step, listeners", "runtime frame"};
        std::printf("\n%-7s %-7s %-22s %12s %12s %8s\n", "cubes", "state", "ours", "bullet us", "ours us", "ratio");
        for (const Line& l : lines) {
            int n = 0, moving = 0, variant = 0;
            std::sscanf(l.name.c_str(), "BM_Compare/cubes:%d/moving:%d/variant:%d", &n, &moving, &variant);
            std::printf("%-7d %-7s %-22s %12.1f %12.1f %7.2fx\n", n, moving ? "moving" : "resting", variants[variant],
                        l.bullet, l.ours, l.ratio);
        }
    }

private:
    struct Line {
        std::string name;
        double bullet, ours, ratio;
    };
    std::vector<Line> lines;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
