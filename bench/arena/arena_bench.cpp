// Cost of one game frame with a pile of cubes lying in the arena (cube logic,
// magnet field, physics step and contact delivery, the arena's checks and its
// aim line) against plain
// Bullet stepping the same boxes, from the same poses and velocities, under the
// same field forces, in the same run. Each frame is 0.02 s of game time, so it
// holds exactly one physics step. Reports median and 99th-percentile
// microseconds per frame of each and the ratio of the medians.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/block_config.h"
#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/level/creation_order.h"
#include "core/tables/csv_manager.h"
#include "core/record/game_save.h"
#include "core/field/magnet.h"
#include "core/field/magnet_world.h"
#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/physics/internal.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/platform/data_dir.h"
#include "engine/scene/runtime.h"
#include "framework/csv/csv_helper.h"
#include "scenes/cube_template.h"

namespace {

using eng::Vec3;
// Wide enough for the spiral of the largest pile.
constexpr float kFloorHalf = 20.0f;
// With kFrame at 0.02 this makes about 400 frames, all run inside the GameArena constructor and so
// outside any timing.
constexpr double kSettleSeconds = 8.0;
// Both sides advance by this same amount: the game through runtime().frame(), plain Bullet through
// stepSimulation(). Changing it for one side alone would make the ratio meaningless.
constexpr double kFrame = 0.02;
// A level whose top tier is not "2048": no cube of the pile cycles its colour,
// as in a real pile, where the top tier is rare.
constexpr int kLevel = 12;

// ---- the game -----------------------------------------------------------------

struct GameArena {
    // Borrowed pointers: the engine owns the cubes, so they are good only until the resetAll() in
    // the destructor.
    std::vector<BlockCtrl*> cubes;
    cubemerge::ArenaTuning tuning;

    // Builds the arena from an empty engine, lays n cubes and runs the settling frames, so the
    // pile is already gathered when PlainArena copies it. Tuning is loaded before the physics
    // settings, cube templates and magnets, which all take it as input.
    explicit GameArena(int n) {
        // Engine state is shared by the whole process and this constructor runs once per benchmark
        // call, so whatever the previous pile left must go first.
        eng::resetAll();
        eng::log::setConsoleLevel(eng::log::Level::Error);
        VornUtils::EasyCSV::CsvHelper::Clear();
        // Every request gets a blank 2 x 2 texture whatever its arguments, which keeps picture
        // drawing out of the benchmark.
        BlockPngConfig::SetPictureMaker(
            [](std::string_view, int, eng::Color) { return std::make_shared<eng::Texture2D>(2, 2); });
        GameSave::Data().Level = kLevel;
        RegisterCoreCreationOrder();
        tuning = cubemerge::ArenaTuning::Load();
        cubemerge::ApplyArenaPhysics(tuning);
        cubemerge::RegisterCubeTemplates(tuning);

        eng::runtime().beginBuild();
        eng::GameObject* floor = eng::GameObject::create("Floor");
        // A box 40 x 1 x 40 centred at y = -0.5, so its top face lies at y = 0, the height at
        // which the cubes' pivots are placed. PlainArena's floor repeats this box as half extents.
        floor->addComponent<eng::BoxCollider>(Vec3{2 * kFloorHalf, 1.0f, 2 * kFloorHalf}, Vec3{0.0f, -0.5f, 0.0f});
        eng::GameObject::create("CsvManager")->addComponent<CsvManager>();
        eng::GameObject* pivot = eng::GameObject::create("BlockManager");
        pivot->transform()->setPosition({0.0f, 0.0f, -7.6f});
        auto* arena = pivot->addComponent<BlockManager>();
        eng::GameObject* content = eng::GameObject::create("BlockContent");
        arena->BlockContent = content;
        // The aim line is drawn every step while a cube is held.
        auto* line = eng::GameObject::create("AimLine")->addComponent<eng::LineRenderer>();
        line->setSharedMaterial(std::make_shared<eng::Material>(eng::ShaderKind::Line, "AimLine"));
        // Line and BlockContent are both assigned before endBuild(), and CreateBlock() is called
        // only after it.
        arena->Line = line;
        cubemerge::BuildArenaMagnets(tuning);
        eng::runtime().endBuild();
        arena->CreateBlock();
        arena->SetTxt2dList(kLevel);
        arena->SetMatList(kLevel);
        arena->SetLevelStrList(kLevel);
        arena->haveBlockInHolder = true;

        // Top-tier cubes never merge, so the pile keeps all of them: spread on a
        // spiral (about 1.6 m² each), then gathered by the field.
        for (int i = 0; i < n; ++i) {
            // The golden angle in radians, about 137.5 degrees, so successive cubes never line up
            // in spokes.
            const float angle = static_cast<float>(i) * 2.39996f;
            // Solves pi * r * r = 1.6 * i for r, then shifts it by 0.8 to keep the middle open.
            // For the largest pile, i = 499 gives 15.9 + 0.8 = 16.7, still inside kFloorHalf; a
            // larger pile or wider spacing needs that checked again.
            const float radius = 0.8f + std::sqrt(static_cast<float>(i) * 1.6f / 3.14159f);
            eng::GameObject* go = BlockManager::TakeBlock(PoolType::Level_10);
            go->transform()->setParent(content->transform(), true);
            go->transform()->setPosition({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
            BlockCtrl* c = go->getComponent<BlockCtrl>();
            c->ResetData();
            c->FreeMagent();
            c->isFistCollision = true;
            cubes.push_back(c);
        }
        for (double t = 0; t < kSettleSeconds; t += kFrame) frame();
    }
    ~GameArena() {
        BlockPngConfig::SetPictureMaker(nullptr);
        eng::resetAll();
    }
    // Static because the runtime it advances is global; it steps whatever the engine currently
    // holds.
    static void frame() { eng::runtime().frame(kFrame); }
};

// ---- plain Bullet ---------------------------------------------------------------

// The combination our layer uses for two touching surfaces: the average.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet's default multiplies the two values: surfaces of 0.6 and 0.6 would give 0.36, where
    // the average gives 0.6.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// A bare Bullet world started from the game's settled pile. It copies everything it needs in its
// constructor and keeps no reference to the game, so from then on the two piles move
// independently. Member order matters: the world points at the config, dispatcher, broadphase and
// solver declared before it.
struct PlainArena {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(kFloorHalf, 0.5f, kFloorHalf)};
    btBoxShape cubeShape;
    std::unique_ptr<btRigidBody> floor;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // The field: one fixed magnet acting on each cube's magnet.
    struct Source {
        Vec3 position;
        float strength;
        bool samePole;
    };
    std::vector<Source> sources;
    float cubeStrength = BlockCtrl::kFieldStrength;
    float permeability, maxForce, sleepTime;

    // The same boxes as `game`, where they lie now and moving as they move.
    explicit PlainArena(const GameArena& game)
        : cubeShape(btVector3(0.5f, 0.5f, 0.5f) * game.tuning.cube.size),
          permeability(game.tuning.permeability),
          maxForce(game.tuning.maxForce),
          sleepTime(game.tuning.world.sleepTime) {
        const eng::physics::WorldSettings& s = game.tuning.world;
        const cubemerge::CubeBody& body = game.tuning.cube;
        world.setGravity(btVector3(s.gravity.x, s.gravity.y, s.gravity.z));
        world.getSolverInfo().m_numIterations = s.solverIterations;
        world.getSolverInfo().m_restitutionVelocityThreshold = s.bounceThreshold;
        // Bullet then refreshes bounding boxes of active bodies only, so the resting floor costs
        // nothing here.
        world.setForceUpdateAllAabbs(false);
        // Zero mass is how Bullet marks a body as static.
        floor = std::make_unique<btRigidBody>(0, nullptr, &floorShape);
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor->setFriction(eng::PhysicMaterial{}.friction);
        world.addRigidBody(floor.get());
        btVector3 inertia;
        // Computed once, since all cubes share one shape and one mass.
        cubeShape.calculateLocalInertia(body.mass, inertia);
        for (const BlockCtrl* c : game.cubes) {
            eng::Rigidbody* rb = c->blockrigidbody.get();
            auto b = std::make_unique<btRigidBody>(body.mass, nullptr, &cubeShape, inertia);
            // A Bullet body's origin is its centre of mass, while the game's cube has its pivot at
            // the bottom, so the centre is copied rather than the transform's position.
            const Vec3 com = rb->worldCenterOfMass();
            const eng::Quat q = rb->rotation();
            b->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(com.x, com.y, com.z)));
            // setWorldTransform() leaves the interpolation pose at the identity given by the
            // constructor, so it is brought into line by hand.
            b->setInterpolationWorldTransform(b->getWorldTransform());
            const Vec3 v = rb->velocity(), w = rb->angularVelocity();
            b->setLinearVelocity(btVector3(v.x, v.y, v.z));
            b->setAngularVelocity(btVector3(w.x, w.y, w.z));
            // Bullet reads damping as the fraction of velocity lost per second, so the game's drag
            // values are converted first.
            b->setDamping(eng::physics::detail::dampingFor(body.drag), eng::physics::detail::dampingFor(body.angularDrag));
            b->setSleepingThresholds(s.sleepLinearVelocity, s.sleepAngularVelocity);
            b->setFriction(body.friction);
            b->setRestitution(body.bounciness);
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
        // A North magnet counts as the cube's own pole and pushes; any other pole pulls.
        for (const cubemerge::FieldMagnet& m : game.tuning.magnets)
            sources.push_back({m.position, m.strength, m.pole == Magnet::Pole::North});
    }
    ~PlainArena() {
        // The world holds raw pointers, and the bodies, declared after it, are destroyed before
        // it, so they have to be taken out first.
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeRigidBody(floor.get());
    }

    // Applies the field to each cube from its present position, then advances the world by one
    // step. Bullet clears applied forces after stepping, so they are worked out anew on each call.
    void step() {
        constexpr float kFourPi = 4.0f * 3.14159265358979f;
        for (auto& b : bodies) {
            // The cube's magnet sits at its pivot, half a cube below the centre of mass.
            const btVector3& o = b->getWorldTransform().getOrigin();
            // The offset turns with the cube: an upright one centred at y = 0.5 has its pivot at y
            // = 0, a tipped one has it off to the side.
            const btVector3 pivot = o - b->getWorldTransform().getBasis() * btVector3(0, 0.5f, 0);
            btVector3 sum(0, 0, 0);
            for (const Source& s : sources) {
                const btVector3 d = btVector3(s.position.x, s.position.y, s.position.z) - pivot;
                const float r = d.length();
                // Keeps the division below finite when cube and magnet coincide; the force found
                // that way is then dropped, as it has no direction.
                const float den = r > 0 ? kFourPi * r : 0.001f;
                // The product of strengths enters twice and distance once, so doubling a source's
                // strength gives four times the force, while doubling the distance halves it.
                float f = permeability * cubeStrength * s.strength / den * (cubeStrength * s.strength);
                if (s.samePole) f = -f;
                if (r > 1e-5f) sum += d / r * f;
            }
            const float len = sum.length();
            // Caps the total, not each magnet's share, and keeps its direction: a sum of 30 under
            // a limit of 10 is scaled by one third.
            if (len > maxForce) sum *= maxForce / len;
            b->applyCentralForce(sum);
            // Applying a force does not wake a sleeping body, and Bullet would not move it.
            b->activate();
        }
        // These are Bullet globals that the game's physics may also rely on, so they are swapped
        // in for this one step and put back before the game's frame runs.
        const auto friction = gCalculateCombinedFrictionCallback;
        const auto restitution = gCalculateCombinedRestitutionCallback;
        const auto deactivation = gDeactivationTime;
        gCalculateCombinedFrictionCallback = averageFriction;
        gCalculateCombinedRestitutionCallback = averageRestitution;
        gDeactivationTime = sleepTime;
        // Zero substeps selects Bullet's variable step mode: exactly one step of the given length,
        // with no time carried over.
        world.stepSimulation(static_cast<btScalar>(kFrame), 0, static_cast<btScalar>(kFrame));
        gCalculateCombinedFrictionCallback = friction;
        gCalculateCombinedRestitutionCallback = restitution;
        gDeactivationTime = deactivation;
    }
};

// ---- the comparison -------------------------------------------------------------

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    // The index is p * size cut to a whole number and held to the last element: 200 samples give
    // index 100 for 0.5 and 198 for 0.99. The vector came by value, so the partial sort leaves the
    // caller's samples in order.
    const auto k = static_cast<size_t>(std::min<double>(static_cast<double>(v.size()) - 1, p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

// Alternates the two within each iteration so machine load hits both alike.
void BM_ArenaFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cm-bench-arena";
    std::filesystem::create_directories(dir, ec);
    // Set before GameArena is built, because its constructor already touches GameSave.
    eng::platform::setDataDir(dir);
    GameArena game(n);
    // Must follow the game, whose settled poses and velocities it reads.
    PlainArena plain(game);
    std::vector<double> tPlain, tGame;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        plain.step();
        // One reading ends Bullet's interval and opens the game's. Storing the samples falls
        // outside both, though the library's own time column covers the whole iteration.
        const auto t1 = Clock::now();
        GameArena::frame();
        const auto t2 = Clock::now();
        tPlain.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        tGame.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double mp = percentile(tPlain, 0.5), mg = percentile(tGame, 0.5);
    state.counters["bullet_med_us"] = mp;
    state.counters["bullet_p99_us"] = percentile(tPlain, 0.99);
    state.counters["game_med_us"] = mg;
    state.counters["game_p99_us"] = percentile(tGame, 0.99);
    state.counters["ratio"] = mp > 0 ? mg / mp : 0;
    // Taken from the plain world after its last step, as a measure of how crowded the pile is.
    state.counters["manifolds"] = plain.dispatcher.getNumManifolds();
}
// The library may call the function several times to reach the minimum time, and each call builds
// and settles both arenas again.
BENCHMARK(BM_ArenaFrame)->Arg(20)->Arg(60)->Arg(150)->Arg(300)->Arg(500)->ArgName("cubes")->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Prints the usual table, then one line per pile.
class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Failed runs and aggregate rows carry no single measurement to list.
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            auto get = [&](const char* k) {
                auto it = r.counters.find(k);
                // A missing counter reads as 0 instead of failing.
                return it == r.counters.end() ? 0.0 : static_cast<double>(it->second);
            };
            // Values are matched to Line's fields by position, so the two orders must change
            // together.
            lines.push_back({r.run_name.str(), get("bullet_med_us"), get("bullet_p99_us"), get("game_med_us"),
                             get("game_p99_us"), get("ratio")});
        }
    }
    void print() const {
        std::printf("\n%-28s %12s %12s %12s %12s %8s\n", "pile", "bullet med", "bullet p99", "frame med", "frame p99",
                    "ratio");
        for (const Line& l : lines)
            std::printf("%-28s %12.1f %12.1f %12.1f %12.1f %7.2fx\n", l.name.c_str(), l.bm, l.bp, l.gm, l.gp, l.ratio);
    }

private:
    struct Line {
        std::string name;
        double bm, bp, gm, gp, ratio;
    };
    std::vector<Line> lines;
};

}  // namespace

// Initialize() removes the flags it knows from argv, so anything left over is a mistake and ends
// the run with 1. The summary is printed only after all runs, when the reporter has gathered its
// lines.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print();
    benchmark::Shutdown();
    return 0;
}
