/*
 * Owns the process's single physics world: builds it on first use, hooks it into the runtime,
 * steps Bullet at the fixed rate and takes it down on reset. A step syncs changed transforms into
 * Bullet, simulates, writes the poses back, then collects and delivers contacts unless they are at
 * rest. World ids, versions and watch stamps all come from one process counter, so a cached query
 * can tell whether its answer still holds. The facade at the end forwards to the implementation
 * and applies changed settings at once.
 */
#include "engine/physics/world.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/physics/internal.h"
#include "engine/physics/layers.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"

namespace eng::physics {

namespace detail {

namespace {
WorldImpl* g_world = nullptr;
unsigned g_generation = 0;  // one per world: systems of earlier worlds do nothing

// Touching surfaces use the average of their friction and of their bounciness.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Bullet keeps these as process globals; the world sets them only while it steps
// so that other Bullet users in the process (benchmarks) see the defaults.
struct BulletGlobals {
    // The values found on entry, put back by the destructor however the scope is left.
    CalculateCombinedCallback friction, restitution;
    btScalar deactivationTime;
    explicit BulletGlobals(float sleepTime)
        : friction(gCalculateCombinedFrictionCallback),
          restitution(gCalculateCombinedRestitutionCallback),
          deactivationTime(gDeactivationTime) {
        gCalculateCombinedFrictionCallback = averageFriction;
        gCalculateCombinedRestitutionCallback = averageRestitution;
        gDeactivationTime = sleepTime;
    }
    ~BulletGlobals() {
        gCalculateCombinedFrictionCallback = friction;
        gCalculateCombinedRestitutionCallback = restitution;
        gDeactivationTime = deactivationTime;
    }
};
}  // namespace

// Registers once per process, not once per world: a world created after a reset relies on the same
// registration.
void ensureResetRegistered() {
    static bool done = false;
    if (done) return;
    done = true;
    static const char key = 0;
    registerReset(&key, [] {
        teardown();
        resetLayers();
    });
}

WorldImpl& impl() {
    if (!g_world) {
        // The runtime first, so a reset tears the world down before the runtime.
        Runtime& rt = runtime();
        ensureResetRegistered();
        g_world = new WorldImpl();
        // Captured by value in the callbacks below. After a teardown and a new world, a callback
        // made with 1 finds g_generation at 2 and returns, so the new world is not stepped twice.
        unsigned gen = ++g_generation;
        rt.addSystem(Phase::FixedStep, "physics", [gen] {
            if (g_world && g_generation == gen) g_world->step();
        });
        rt.onComponentsChanged([gen](GameObject* go) {
            if (g_world && g_generation == gen) g_world->componentsChanged(go);
        });
        rt.onLayerChanged([gen](GameObject* go) {
            if (g_world && g_generation == gen) g_world->layerChanged(go);
        });
    }
    return *g_world;
}

WorldImpl* implIfAny() { return g_world; }

void teardown() {
    WorldImpl* w = g_world;
    if (!w) return;
    // Cleared before the delete, so implIfAny() gives null and the runtime callbacks do nothing
    // while the destructor runs.
    g_world = nullptr;
    // The system stays with the runtime (reset right after us) and does nothing now.
    delete w;
}

namespace {
// One counter for the process: a new world never repeats an old one's values.
unsigned long long g_counter = 0;
}  // namespace

// For changes to what the world contains. A mere move goes through poseChanged(), which raises
// version but leaves structureVersion alone.
void WorldImpl::changed() { version = structureVersion = ++g_counter; }

// Stamps the watches whose box meets the object's bounds at the old or the new pose, so leaving a
// watched region counts as much as entering it. The path between the two poses is not tested.
void WorldImpl::poseChanged(const btCollisionObject& co, const btTransform& from, const btTransform& to) {
    version = ++g_counter;
    if (watchCount == 0) return;
    const btCollisionShape* shape = co.getCollisionShape();
    btVector3 min0, max0, min1, max1;
    shape->getAabb(from, min0, max0);
    shape->getAabb(to, min1, max1);
    for (Watch& w : watches)
        if (w.used && (TestAabbAgainstAabb2(w.min, w.max, min0, max0) || TestAabbAgainstAabb2(w.min, w.max, min1, max1)))
            w.touched = version;
}

// Freed slots are reused and the array never shrinks, so the indices held by other watchers stay
// valid.
int WorldImpl::watch(const btVector3& min, const btVector3& max) {
    int i;
    if (!freeWatches.empty()) {
        i = freeWatches.back();
        freeWatches.pop_back();
    } else {
        i = static_cast<int>(watches.size());
        watches.emplace_back();
    }
    Watch& w = watches[static_cast<size_t>(i)];
    w.min = min;
    w.max = max;
    // A fresh number, so a reused slot cannot show a stamp its former holder had seen.
    w.touched = ++g_counter;
    w.used = true;
    ++watchCount;
    return i;
}

// Ignores -1 and slots already free; listing an index twice in freeWatches would hand one slot to
// two watchers.
void WorldImpl::unwatch(int i) {
    if (i < 0 || i >= static_cast<int>(watches.size()) || !watches[static_cast<size_t>(i)].used) return;
    watches[static_cast<size_t>(i)].used = false;
    freeWatches.push_back(i);
    --watchCount;
}

// Zero, negative and NaN drag all give no damping.
float dampingFor(float drag) {
    // Bullet scales velocity by (1 - d)^dt each step; pick d so that equals 1 / (1 + drag * dt).
    if (!(drag > 0)) return 0;
    const double dt = Time::kFixedStep;
    // With drag 1 and a step of 0.02, one step keeps 1 / 1.02 = 0.9804. Raised to the power 50
    // that is about 0.3715, so d is about 0.6285, and Bullet's 0.3715^0.02 gives 0.9804 again.
    double keep = std::pow(1.0 / (1.0 + drag * dt), 1.0 / dt);
    return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

// Two objects without a body are not taken as sharing one. A trigger pair needs a body on either
// side, while two solids need a dynamic one, so kinematic against static makes no pair.
bool wantPair(const PhysObject& a, const PhysObject& b) {
    if (a.body && a.body == b.body) return false;
    if (!layersCollide(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = WorldImpl::objectOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    auto* b = WorldImpl::objectOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) {
        // Objects without a PhysObject fall back to Bullet's group and mask test, which both sides
        // must pass.
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
    return wantPair(*a, *b);
}

WorldImpl::WorldImpl() : id(++g_counter) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // Keeps raw pointers to the four objects made above, so they must exist first and outlive it.
    dw = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    // Sleeping and static objects keep their bounds; the sync code updates moved ones.
    dw->setForceUpdateAllAabbs(false);
    applySettings();
    changed();
}

// Resets each component's link to this world, so that none keeps a pointer, slot or serial from
// it.
WorldImpl::~WorldImpl() {
    // Components outlive the world (the runtime resets after physics): detach them.
    for (BodyEntry& e : entries) {
        if (!e.data) continue;
        BodyData& d = *e.data;
        if (d.po.inBullet) removeFromBullet(d.po);
        d.po.tf->removeTracking();
        d.entry = -1;
        d.world = nullptr;
        d.po.serial = 0;
        d.po.slot = -1;
        d.dirtyListed = false;
        d.colliders.clear();
        d.watched.clear();
        d.po.mainCollider = nullptr;
        d.po.compound = false;
    }
    for (Collider* c : colliders) {
        ColliderData& d = c->data();
        if (d.po.inBullet) removeFromBullet(d.po);
        d.po.tf->removeTracking();
        d.world = nullptr;
        d.po.serial = 0;
        d.po.slot = -1;
        d.role = ColliderData::Role::None;
        d.attached = nullptr;
        d.po.body = nullptr;
        d.dirtyListed = false;
        d.listedStandalone = false;
        d.following = false;
    }
    // Reverse order of construction: the dynamics world goes while the parts it points to are
    // still alive.
    dw.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

// Limits apply only to what Bullet receives; settings() still returns the values as given.
// sleepTime is not passed on here, since step() reads it each time.
void WorldImpl::applySettings() {
    dw->setGravity(toBt(settings.gravity));
    btContactSolverInfo& info = dw->getSolverInfo();
    info.m_numIterations = std::max(1, settings.solverIterations);
    info.m_restitutionVelocityThreshold = std::max(0.0f, settings.bounceThreshold);
    for (BodyEntry& e : entries)
        if (e.data && e.data->rb) applyBodySettings(*e.data);
}

void WorldImpl::step() {
    if (stepping) {
        log::error("physics", "step() called from inside a physics step; ignored");
        return;
    }
    stepping = true;
    // Clears the flag on every way out, including the early return below.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping};
    syncTransforms(true);
    {
        BulletGlobals globals(settings.sleepTime);
        // Zero substeps makes Bullet advance by exactly the time given, with no accumulator and no
        // interpolated poses.
        dw->stepSimulation(static_cast<btScalar>(Time::kFixedStep), 0, static_cast<btScalar>(Time::kFixedStep));
    }
    writeBack();
    ++steps;
    if (contactsAtRest()) return;
    collectContacts();
    deliverContacts();
}

}  // namespace detail

// ---- facade -------------------------------------------------------------------

const WorldSettings& World::settings() const { return impl_->settings; }

void World::configure(const WorldSettings& s) {
    impl_->settings = s;
    impl_->applySettings();
}

void World::setGravity(Vec3 g) {
    impl_->settings.gravity = g;
    impl_->applySettings();
}

void World::setSolverIterations(int iterations) {
    impl_->settings.solverIterations = iterations;
    impl_->applySettings();
}

void World::setSleepThresholds(float linearVelocity, float angularVelocity) {
    impl_->settings.sleepLinearVelocity = linearVelocity;
    impl_->settings.sleepAngularVelocity = angularVelocity;
    impl_->applySettings();
}

void World::step() { impl_->step(); }
void World::syncTransforms() { impl_->syncTransforms(); }
long long World::stepCount() const { return impl_->steps; }

// Syncs first, so transforms changed since the last sync are counted in the number returned.
unsigned long long World::version() {
    impl_->syncTransforms();
    return impl_->version;
}
int World::objectCount() const { return impl_->dw->getNumCollisionObjects(); }

// Entries can be holes or lack a Bullet body; neither is counted.
int World::bodyCount() const {
    int n = 0;
    for (const detail::BodyEntry& e : impl_->entries)
        if (e.rb) ++n;
    return n;
}

btDiscreteDynamicsWorld* World::bullet() { return impl_->dw.get(); }

// Creates the world if there is none; hasWorld() only looks.
World& world() { return detail::impl().facade; }
bool hasWorld() { return detail::implIfAny() != nullptr; }

}  // namespace eng::physics
