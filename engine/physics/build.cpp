// Building the Bullet objects of bodies and standalone colliders.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal.h"

namespace eng::physics::detail {

namespace {
// Approximate inertia of a compound: child inertias turned into the body frame
// (diagonal only) plus the parallel-axis term, mass shared by volume.
btVector3 compoundInertia(const BodyData& d, float mass) {
    // Mass is shared by volume, or evenly when the volumes add up to nothing. Child i of the
    // compound must be collider i of d.colliders, which buildBody guarantees by adding them in
    // that order.
    const btCompoundShape& cmp = *d.compound;
    float total = 0;
    for (Collider* c : d.colliders) total += c->data().volume;
    btVector3 sum(0, 0, 0);
    int n = cmp.getNumChildShapes();
    for (int i = 0; i < n; ++i) {
        float share = total > 0 ? d.colliders[static_cast<size_t>(i)]->data().volume / total : 1.0f / n;
        float m = mass * share;
        btVector3 local(0, 0, 0);
        cmp.getChildShape(i)->calculateLocalInertia(m, local);
        const btTransform& x = cmp.getChildTransform(i);
        const btMatrix3x3& r = x.getBasis();
        btVector3 p = x.getOrigin();
        for (int row = 0; row < 3; ++row) {
            btScalar v = 0;
            // The diagonal of R * I * R^T: a child turned 90 degrees about z swaps its x and y
            // inertia.
            for (int k = 0; k < 3; ++k) v += r[row][k] * r[row][k] * local[k];
            // Parallel-axis term: a mass of 2 at (3, 0, 0) adds 0 about x and 18 about y and z.
            // Child origins are already relative to the centre of mass.
            v += m * (p.length2() - p[row] * p[row]);
            sum[row] += v;
        }
    }
    return sum;
}
}  // namespace

bool WorldImpl::ensureShape(Collider* c, Vec3 scale, bool forDynamic) {
    ColliderData& d = c->data();
    // The shape is reused only while scale and body kind both match, since a dynamic body may need
    // a different shape from a kinematic one. A failed build leaves d.shape null, so the next call
    // tries again.
    if (d.shape && !d.shapeDirty && d.shapeScale == scale && d.shapeForDynamic == forDynamic) return d.shapeValid;
    // Nothing in Bullet uses the old shape now: its owner left Bullet first.
    d.shape.reset();
    float volume = 0;
    btCollisionShape* s = c->makeShape(scale, forDynamic, volume);
    d.shapeDirty = false;
    d.shapeScale = scale;
    d.shapeForDynamic = forDynamic;
    d.shapeValid = s != nullptr;
    if (!s) return false;
    // Lets code that holds only the Bullet shape find its collider.
    s->setUserPointer(c);
    d.shape.reset(s);
    d.volume = volume;
    return true;
}

void WorldImpl::applyMaterial(btCollisionObject* co, const Collider* c) {
    // Without a collider the PhysicMaterial defaults apply. Friction has no upper limit here,
    // while a bounciness of 1.5 becomes 1.
    PhysicMaterial m = c ? c->material() : PhysicMaterial{};
    co->setFriction(std::max(0.0f, m.friction));
    co->setRestitution(std::clamp(m.bounciness, 0.0f, 1.0f));
}

void WorldImpl::applyBodySettings(BodyData& d) {
    btRigidBody& rb = *d.rb;
    rb.setDamping(dampingFor(d.drag), dampingFor(d.angularDrag));
    // The flag keeps Bullet from handing the world's gravity to the body, but does not clear what
    // it already has, hence the explicit zero.
    if (d.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(toBt(settings.gravity));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    // A factor of 0 cancels motion on that axis: with only PositionY frozen the linear factor is
    // (1, 0, 1).
    unsigned f = d.constraints;
    rb.setLinearFactor(btVector3(f & Freeze::PositionX ? 0 : 1, f & Freeze::PositionY ? 0 : 1,
                                 f & Freeze::PositionZ ? 0 : 1));
    rb.setAngularFactor(btVector3(f & Freeze::RotationX ? 0 : 1, f & Freeze::RotationY ? 0 : 1,
                                  f & Freeze::RotationZ ? 0 : 1));
    rb.setSleepingThresholds(settings.sleepLinearVelocity, settings.sleepAngularVelocity);
    // A Bullet body has one friction and one restitution, so the first collider's material stands
    // for the whole body.
    applyMaterial(&rb, d.colliders.empty() ? nullptr : d.colliders.front());
}

void WorldImpl::buildBody(Rigidbody* self) {
    BodyData& d = self->data();
    // Cleared before the early return, so a body that is inactive or in another world drops the
    // request too.
    d.needsBuild = false;
    if (d.world != this || !self->isActiveAndEnabled()) return;
    // The body leaves Bullet before its shapes are replaced. Neighbours are woken first, because
    // something resting on it may lose its support.
    if (d.po.inBullet) {
        wakeTouching(d.rb.get());
        removeFromBullet(d.po);
    }
    Transform* t = self->transform();
    Vec3 pos = t->position();
    Quat rot = t->rotation();
    Vec3 scale = absVec(t->lossyScale());
    bool forDynamic = !d.kinematic;

    d.colliders.clear();
    d.watched.clear();
    for (Collider* c : self->gameObject()->getComponentsInChildren<Collider>()) {
        ColliderData& cd = c->data();
        // Triggers are left out because they are built as standalone objects, and a collider under
        // a nested Rigidbody belongs to that body.
        if (cd.world != this || c->isTrigger() || !c->isActiveAndEnabled() || findBody(c) != self) continue;
        // A collider that stood alone until now has to leave Bullet before ensureShape may delete
        // its shape.
        if (cd.role == ColliderData::Role::Standalone) dropStandalone(c);
        cd.role = ColliderData::Role::Part;
        cd.attached = self;
        Vec3 cscale = c->transform() == t ? scale : absVec(c->transform()->lossyScale());
        // A collider without a valid shape keeps its Part role but is missing from the list, which
        // is why Collider::inWorld searches the list.
        if (ensureShape(c, cscale, forDynamic)) d.colliders.push_back(c);
    }

    // One collider on the body's own object: its shape is the body's, the
    // centre of mass sits at its centre.
    d.po.mainCollider = d.colliders.empty() ? nullptr : d.colliders.front();
    btCollisionShape* shape = nullptr;
    Vec3 ownCenter = d.colliders.size() == 1 ? Vec3::scale(d.colliders[0]->center(), scale) : Vec3{};
    // Bullet takes the origin of a body's shape as its centre of mass, so a bare shape works only
    // if the two coincide. A lone collider on a child, or a custom centre elsewhere, goes through
    // the compound below.
    bool single = d.colliders.size() == 1 && d.colliders[0]->transform() == t &&
                  (!d.customCom || d.customComValue == ownCenter);
    btVector3 inertia(0, 0, 0);
    float mass = d.kinematic ? 0.0f : d.mass;
    if (d.colliders.empty()) {
        if (!d.empty) d.empty = std::make_unique<btCompoundShape>(false, 0);
        d.compound.reset();
        shape = d.empty.get();
        d.com = d.customCom ? d.customComValue : Vec3{};
        // From 2/5 * m * r^2 with r = 0.5, which is 0.1 * m.
        inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 1 m sphere
    } else if (single) {
        d.compound.reset();
        shape = d.colliders[0]->data().shape.get();
        d.com = ownCenter;
        // Skipped for kinematic bodies: their mass is 0, and they may carry an exact triangle
        // mesh, for which Bullet computes no inertia.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    } else {
        Quat inv = rot.inverse();
        std::vector<Vec3> centres;
        std::vector<Quat> turns;
        Vec3 weighted{};
        float total = 0;
        for (Collider* c : d.colliders) {
            Transform* ct = c->transform();
            // Into the body's frame, without its scale: a centre at world (5, 0, 0) under an
            // unrotated body at (2, 0, 0) becomes (3, 0, 0).
            Vec3 local = inv * (ct->transformPoint(c->center()) - pos);
            centres.push_back(local);
            turns.push_back((inv * ct->rotation()).normalized());
            // Volumes 1 and 3 at x = 0 and x = 4 put the centre of mass at 12 / 4 = 3.
            weighted += local * c->data().volume;
            total += c->data().volume;
            // The child's version at build time is kept with it; the body's own transform is
            // covered by syncedVersion.
            if (ct != t) d.watched.push_back({c, ct->version()});
        }
        Vec3 autoCom = total > 0 ? weighted / total : Vec3{};
        if (total <= 0) {
            for (Vec3 p : centres) autoCom += p;
            autoCom /= static_cast<float>(centres.size());
        }
        d.com = d.customCom ? d.customComValue : autoCom;
        d.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(d.colliders.size()));
        // Subtracting the centre of mass puts it at the compound's origin, where Bullet expects
        // it.
        for (size_t i = 0; i < d.colliders.size(); ++i)
            d.compound->addChildShape(btTransform(toBt(turns[i]), toBt(centres[i] - d.com)),
                                      d.colliders[i]->data().shape.get());
        shape = d.compound.get();
        if (mass > 0) inertia = compoundInertia(d, mass);
    }

    d.po.compound = d.compound != nullptr;
    bool created = false;
    // The btRigidBody is kept across rebuilds, so a dynamic body carries its current velocity
    // through a change of shape or mass.
    if (!d.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        d.rb = std::make_unique<btRigidBody>(info);
        d.rb->setUserPointer(&d.po);
        d.po.object = d.rb.get();
        created = true;
    } else {
        d.rb->setCollisionShape(shape);
        d.rb->setMassProps(mass, inertia);
    }
    btRigidBody& rb = *d.rb;
    if (d.kinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet ignores an ordinary state change away from DISABLE_DEACTIVATION, so it is forced;
        // otherwise a body that was once kinematic could never sleep.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    rb.updateInertiaTensor();

    // Bullet's pose is that of the centre of mass: an unrotated body at height 1 with com (0, 0.5,
    // 0) gets its origin at height 1.5.
    btTransform x(toBt(rot), toBt(pos + rot * d.com));
    rb.setWorldTransform(x);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
    // setting both keeps a rebuild from counting as movement.
    rb.setInterpolationWorldTransform(x);
    d.po.syncedVersion = t->version();
    d.builtScale = scale;
    d.po.dynamic = !d.kinematic;
    d.po.trigger = false;
    addToBullet(d.po);
    refreshListenFlag(d.po);
    applyBodySettings(d);  // after adding: Bullet resets gravity when a body is added

    // Stored velocities are applied only on a first build. They are multiplied by the factors set
    // just above, so a frozen axis starts at rest.
    if (d.fresh || created) {
        if (!d.kinematic) {
            rb.setLinearVelocity(toBt(Vec3::scale(d.velocity, toVec(rb.getLinearFactor()))));
            rb.setAngularVelocity(toBt(Vec3::scale(d.angularVelocity, toVec(rb.getAngularFactor()))));
        }
        d.fresh = false;
    }
    rb.activate(true);
    entryOf(d).wasActive = true;
    d.preVelocity = toVec(rb.getLinearVelocity());
    // The first wakeTouching covered the old place; this one wakes whatever the body touches now.
    wakeTouching(&rb);
}

void WorldImpl::buildStandalone(Collider* c) {
    ColliderData& d = c->data();
    if (d.po.inBullet) {
        wakeTouching(d.object.get());
        removeFromBullet(d.po);
    }
    Transform* t = c->transform();
    // On failure the collider stays out of Bullet, as it was removed above.
    if (!ensureShape(c, absVec(t->lossyScale()), false)) return;
    if (!d.object) {
        d.object = std::make_unique<btCollisionObject>();
        d.object->setUserPointer(&d.po);
        d.po.object = d.object.get();
    }
    btCollisionObject& co = *d.object;
    co.setCollisionShape(d.shape.get());
    // The object is reused, so the flags of an earlier role are cleared before the new ones are
    // set.
    int flags = co.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body follows it; everything else stands still.
    flags |= d.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    co.setCollisionFlags(flags);
    co.forceActivationState(d.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    applyMaterial(&co, c);
    btTransform x(toBt(t->rotation()), toBt(t->transformPoint(c->center())));
    co.setWorldTransform(x);
    co.setInterpolationWorldTransform(x);
    d.po.syncedVersion = t->version();
    d.po.trigger = c->isTrigger();
    d.po.body = d.attached;
    d.po.dynamic = false;
    addToBullet(d.po);
    refreshListenFlag(d.po);
    // The flags record membership in the two lists, so a rebuild never adds the collider twice and
    // the erase below always finds its entry.
    if (!d.listedStandalone) {
        d.listedStandalone = true;
        standalones.push_back(c);
    }
    if (d.following != (d.attached != nullptr)) {
        d.following = d.attached != nullptr;
        if (d.following)
            followers.push_back(c);
        else
            followers.erase(std::find(followers.begin(), followers.end(), c));
    }
    wakeTouching(&co);
}

}  // namespace eng::physics::detail
