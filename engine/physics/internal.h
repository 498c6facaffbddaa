// Internals shared by the physics sources: the world implementation and the
// per-component data. Not for game code.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"
#include "engine/scene/events.h"
#include "engine/scene/gameobject.h"

namespace eng::physics::detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline int clampLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

class WorldImpl;

// The contact hooks (ContactMask bits) that the components of an object
// handle, together. Recomputed when its component count or any physics
// component around changes.
struct ListenerCache {
    static constexpr size_t kPacked = 10;  // components whose masks sit in `each`
    uint32_t epoch = 0;
    size_t count = static_cast<size_t>(-1);
    unsigned mask = 0;
    uint64_t each = 0;  // 6 bits per component, in component order: no need to visit the others
    unsigned of(size_t k) const { return static_cast<unsigned>(each >> (6 * k)) & 63u; }
};

// One entry of the world as the contact, filter and query code sees it. Every
// entered body and collider has one (its serial gives the deterministic order);
// a body's, or a standalone collider's (static, or a trigger following its
// body), also stands for a Bullet object whose user pointer points here.
struct PhysObject {
    enum class Kind : uint8_t { Body, Standalone };
    Kind kind = Kind::Standalone;
    btCollisionObject* object = nullptr;
    Rigidbody* body = nullptr;     // the body itself, or the body a trigger follows
    Collider* collider = nullptr;  // standalone only
    GameObject* owner = nullptr;       // the body's object, or the collider's
    Transform* tf = nullptr;           // owner's transform, tracked while entered
    Collider* mainCollider = nullptr;  // the collider, or a body's first solid one
    uint32_t serial = 0;               // entry order; 0 while out of the world
    int slot = -1;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;   // a non-kinematic body
    bool compound = false;  // a body with several colliders (or an offset one)
    bool inBullet = false;
    unsigned syncedVersion = 0;  // transform version last copied in or out
    bool listening = false;      // the Bullet object's listen flag (user index 3)
    uint32_t colliderLeft = 0;   // moves on when one of its colliders leaves the world
    // On the world's queues (reset on entry: stale entries of an earlier entry are skipped).
    bool syncQueued = false, listenQueued = false, captureQueued = false;
    ListenerCache listeners;     // of owner
};

struct BodyData {
    explicit BodyData(Rigidbody* self) {
        po.kind = PhysObject::Kind::Body;
        po.body = self;
    }
    PhysObject po;
    WorldImpl* world = nullptr;  // set while entered
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;  // null when one collider's shape is used as is
    std::unique_ptr<btCompoundShape> empty;     // the shape of a body without solid colliders
    std::vector<Collider*> colliders;           // solid colliders, in compound child order
    struct Watch {
        Collider* collider;
        unsigned version;
    };
    std::vector<Watch> watched;  // colliders on transforms other than the body's
    bool needsBuild = false;
    bool dirtyListed = false;
    bool fresh = false;  // entered, not built since: stored state goes into Bullet
    int entry = -1;      // index in WorldImpl::entries while entered
    Vec3 builtScale{1, 1, 1};
    btTransform pose = btTransform::getIdentity();  // last written back (or placed): a step that keeps it moved nothing
    Vec3 com{};  // centre of mass in use, body frame

    // Settings, and the state kept while the body is out of Bullet.
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool kinematic = false;
    unsigned constraints = 0;
    bool customCom = false;
    Vec3 customComValue{};
    Vec3 velocity{}, angularVelocity{};
    // Linear velocity before the current step. Captured before each step only
    // for bodies whose velocity may have changed (awake, or touched by game code).
    Vec3 preVelocity{};

    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{};
    Quat moveRotation{};

};

struct ColliderData {
    explicit ColliderData(Collider* self) {
        po.kind = PhysObject::Kind::Standalone;
        po.collider = self;
        po.mainCollider = self;
    }
    enum class Role : uint8_t { None, Part, Standalone };
    PhysObject po;
    WorldImpl* world = nullptr;
    Role role = Role::None;
    Rigidbody* attached = nullptr;  // body holding this collider (part) or followed (trigger)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    bool shapeDirty = true;
    bool shapeValid = false;
    bool dirtyListed = false;
    bool shapeForDynamic = false;
    Vec3 shapeScale{1, 1, 1};
    float volume = 0;
    bool listedStandalone = false;
    bool following = false;  // listed in WorldImpl::followers
};

// Decides which pairs Bullet tracks: layers, triggers, and at least one
// moving body (or a trigger and any body).
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};
bool wantPair(const PhysObject& a, const PhysObject& b);

// Contact bookkeeping: a record per touching manifold, merged into pairs.
// Points are copied out of the manifold only when someone receives them, or
// all at once before anything could destroy a manifold mid-delivery.
constexpr uint32_t kNoPoints = 0xFFFFFFFFu;
struct ManifoldRecord {
    uint64_t key;    // (lower serial << 32) | higher serial
    uint32_t order;  // manifold index: keeps the sort total
    const btPersistentManifold* manifold;
    uint32_t firstPoint, pointCount;  // into points, once copied
    int childLo, childHi;  // compound child index of the first point on each side
    int slotLo, slotHi;
    bool swap;     // body 0 of the manifold is the higher serial
    bool resting;  // no body on either side is awake
};

struct ContactPair {
    uint64_t key;
    int slotLo, slotHi;
    int childLo, childHi;
    uint32_t firstRecord, recordCount;  // into the sorted records (current step only)
    bool resting;                       // both sides asleep (or static): no stay
};
enum class ContactEvent { Begin, Stay, End };

// A body as the per-step passes see it, in entry order: read without touching
// the body's data unless it moves.
struct BodyEntry {
    btRigidBody* rb = nullptr;  // null while out of Bullet
    BodyData* data = nullptr;   // null once the body left (compacted later)
    bool kinematic = false;
    bool wasActive = false;
    bool moveApplied = false;
};

// An object queued for a later pass; stale once the object left the world.
struct QueuedRef {
    int slot;
    uint32_t serial;
};

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();
    World facade{this};

    WorldSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dw;
    PairFilter filter;

    std::vector<PhysObject*> slots;
    std::vector<int> freeSlots;
    uint32_t nextSerial = 1;
    std::vector<BodyEntry> entries;    // entered bodies, entry order
    bool entryHoles = false;
    std::vector<Collider*> colliders;  // entered colliders, entry order
    std::vector<Collider*> standalones;  // colliders with their own Bullet object
    std::vector<Collider*> followers;    // the standalones that follow a body (triggers on it)
    std::vector<Rigidbody*> dirtyBodies;
    std::vector<Collider*> dirtyColliders;
    // Only what changed is visited between steps: objects whose transform or
    // layer changed or that game code moved (sync), whose listen flag may have
    // changed (listen), whose velocity may have changed (capture, before a step).
    std::vector<QueuedRef> syncQueue, listenQueue;
    std::vector<BodyData*> captureQueue;  // a body leaving takes itself off
    int listeningObjects = 0;  // objects in Bullet with the listen flag
    bool foreignComponents = false;  // a Collider type not known here entered: match by dynamic_cast
    bool refilterPending = false;
    bool stepping = false;
    bool delivering = false;
    uint32_t listenerEpoch = 1;
    uint64_t listenFlagChanges = 0;  // setListening turned a flag
    long long steps = 0;
    unsigned long long version = 0;  // World::version
    // A change that could alter any query's answer (objects entering or leaving Bullet).
    void changed();
    // A Bullet object's pose went from `from` to `to`: marks the watched boxes its bounds meet.
    void poseChanged(const btCollisionObject& co, const btTransform& from, const btTransform& to);
    const unsigned long long id;  // unique in the process
    unsigned long long structureVersion = 0;  // the last changed()
    // Boxes a repeated query reads (RepeatedRay): touched moves on whenever a
    // pose change's old or new bounds meet the box.
    struct Watch {
        btVector3 min, max;
        unsigned long long touched = 0;
        bool used = false;
    };
    std::vector<Watch> watches;
    std::vector<int> freeWatches;
    int watchCount = 0;
    int watch(const btVector3& min, const btVector3& max);
    void unwatch(int w);

    // Contacts; the buffers keep their capacity from step to step.
    std::vector<ManifoldRecord> records;
    std::vector<ContactPoint> points;  // normals point toward the lower-serial side
    std::vector<ContactPair> current, previous;
    Collision scratch;
    // The pair and side scratch was last built for: the other side of the same
    // pair reuses it, turned around.
    const ContactPair* scratchPair = nullptr;
    bool scratchLow = false;
    // The order that sorted the last collection: reused while the manifolds
    // read (key and index each) are those of the step before.
    struct Collected {
        uint64_t key;
        uint32_t order;
        bool operator==(const Collected&) const = default;
    };
    std::vector<Collected> lastCollected;
    std::vector<uint32_t> sortedOrder;
    bool sortedInPlace = true;  // sortedOrder is 0, 1, 2...
    std::vector<ManifoldRecord> unsortedRecords;

    // Component onEnable / onDisable / destructor.
    void enterBody(Rigidbody* rb);
    void leaveBody(Rigidbody* rb);
    void enterCollider(Collider* c);
    void leaveCollider(Collider* c);
    // A structural change: the Bullet object leaves Bullet now and is rebuilt on the next flush.
    void bodyChanged(Rigidbody* rb);
    void colliderChanged(Collider* c);
    void refilterAll() { refilterPending = true; }
    // Runtime notifications, and game code touching a body.
    void componentsChanged(GameObject* go);
    void layerChanged(GameObject* go);
    void queueSync(PhysObject& po);
    void queueCapture(BodyData& d);
    BodyEntry& entryOf(const BodyData& d) { return entries[static_cast<size_t>(d.entry)]; }

    void flush();
    // beforeStep: also records the velocities that may have changed, for the step's contacts.
    void syncTransforms(bool beforeStep = false);
    void step();
    void applyBodySettings(BodyData& d);
    void applyMaterial(btCollisionObject* co, const Collider* c);
    void applySettings();

    bool valid(int slot, uint32_t serial) const {
        return slot >= 0 && slot < static_cast<int>(slots.size()) && slots[static_cast<size_t>(slot)] &&
               slots[static_cast<size_t>(slot)]->serial == serial;
    }
    static PhysObject* objectOf(const btCollisionObject* co) {
        return co ? static_cast<PhysObject*>(co->getUserPointer()) : nullptr;
    }
    // The collider behind a Bullet object (compound child index, or -1).
    static Collider* colliderOf(const PhysObject* po, int child) {
        if (!po) return nullptr;
        if (!po->compound) return po->mainCollider;
        const BodyData& d = po->body->data();
        if (child >= 0 && child < static_cast<int>(d.colliders.size())) return d.colliders[static_cast<size_t>(child)];
        return po->mainCollider;
    }
    // The collider behind a narrowphase wrapper (compound child, mesh triangle...).
    static Collider* colliderOf(const btCollisionObjectWrapper* wrap);
    Rigidbody* findBody(const Collider* c) const;
    void wakeTouching(const btCollisionObject* co);

private:
    void takeSlot(PhysObject& po);
    void freeSlot(PhysObject& po);
    void addToBullet(PhysObject& po);
    void removeFromBullet(PhysObject& po);
    void markBody(Rigidbody* rb);
    void markCollider(Collider* c);
    void resolveCollider(Collider* c);
    void buildBody(Rigidbody* rb);
    void buildStandalone(Collider* c);
    bool ensureShape(Collider* c, Vec3 scale, bool forDynamic);
    void dropStandalone(Collider* c);
    void syncBody(Rigidbody* rb);
    void queueObject(GameObject* go, bool transformChanged);
    void queueListen(PhysObject& po);
    void takeChangedTransforms();
    void runSyncQueue();
    void runListenQueue();
    void captureVelocities();
    void compactEntries();
    PhysObject* queued(const QueuedRef& r) const {
        return valid(r.slot, r.serial) ? slots[static_cast<size_t>(r.slot)] : nullptr;
    }
    void syncStandalone(Collider* c);
    void bodyMoved(Rigidbody* rb);
    void standaloneMoved(Collider* c);
    void checkLayer(PhysObject& po, const GameObject* owner);
    void doRefilter();
    void writeBack();
    void collectContacts();
    void deliverContacts();
    // What the last collection read. When nothing of it changed, no body
    // moved or is awake, and every pair then was at rest, a new collection
    // would find the very same pairs, all at rest: nothing to say.
    struct RestingContacts {
        bool valid = false;
        unsigned long long version = 0;
        uint32_t listenerEpoch = 0;
        uint64_t listenFlagChanges = 0;
        int listeningObjects = 0;
        int manifolds = 0;
        float contactOffset = 0;
    };
    RestingContacts resting;
    bool bodiesStill = false;  // the last write-back found no body awake or moved
    bool contactsAtRest() const;
    void deliver(ContactEvent event, const ContactPair& pair, bool lowSide);
    void extractPoints(ManifoldRecord& r);
    void buildCollision(ContactEvent event, const ContactPair& pair, bool lowSide, const PhysObject* self,
                        const PhysObject* other, GameObject* otherObj, Collider* otherCol);
    void turnCollision(GameObject* otherObj, Collider* otherCol, Rigidbody* otherBody);
    void extractAllPoints();
    // The ContactMask bits handled on go (cached).
    unsigned handlers(ListenerCache& cache, const GameObject* go) const;
    void sortRecords();
    // Marks the Bullet object (user index 3) when any of its receivers could
    // listen; manifolds between two unmarked objects are skipped.
    void refreshListenFlag(PhysObject& po);
    void setListening(PhysObject& po, bool on);
    bool pairAlive(const ContactPair& pair) const;
};

// The body or collider behind a component of ours, else null.
Rigidbody* asBody(Component* c);
Collider* asCollider(Component* c, bool foreignTypes);

WorldImpl& impl();
WorldImpl* implIfAny();
// Destroys the world (eng::resetAll does this).
void teardown();
// Registers the physics reset with eng::registerReset once.
void ensureResetRegistered();
// Linear velocity scale per step: the Bullet damping that gives 1 / (1 + drag * dt).
float dampingFor(float drag);

}  // namespace eng::physics::detail
