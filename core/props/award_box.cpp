/*
 * Takes a box from its fall to its opening. PropManager calls Drop; the first touch of floor or
 * cube sets _dirty and starts settling_, during which onUpdate steers the magnet. A launched cube
 * then leads to Open, which hands over to PropManager::AwardBoxOpened. Neither _dirty nor
 * open_dirty is set back, so a box lands once and opens once.
 */
#include "core/props/award_box.h"

#include "core/arena/block_ctrl.h"
#include "core/props/prop_manager.h"
#include "engine/physics/layers.h"

namespace {
constexpr const char* kBlockLayer = "Block";
constexpr const char* kFloorLayer = "BlockBox";
constexpr const char* kBlockTag = "Block";
}  // namespace

void AwardBox::onCreate() {
    if (!rigidbody) rigidbody = gameObject()->getComponent<eng::Rigidbody>();
    if (!magnet) magnet = gameObject()->getComponent<Magnet>();
}

void AwardBox::Drop(eng::GameObject* landedParent, eng::Transform* keeper) {
    targetContent = landedParent;
    // Taken out from under the toy, which is destroyed at the end of its flight and would take a
    // child box along.
    transform()->setParent(keeper, true);
    if (eng::Rigidbody* body = rigidbody.get()) {
        body->setKinematic(false);
        body->setUseGravity(true);
        body->wakeUp();
    }
}

void AwardBox::onUpdate() {
    if (!settling_ || open_dirty) return;
    Magnet* m = magnet.get();
    if (!m) return;
    if (transform()->position().y > kLandedHeight) {
        m->MagnetForce = 2.0f;
        m->MagneticPole = Magnet::Pole::North;
    } else {
        m->MagnetForce = 10.0f;
        m->MagneticPole = Magnet::Pole::South;
        settling_ = false;
    }
}

void AwardBox::onContactBegin(const eng::Collision& c) {
    eng::GameObject* other = c.other();
    if (!other) return;
    const int layer = other->layer();
    // A launched cube that hits the box in mid-air passes both parts of this method: it lands the
    // box, then opens it.
    if (!_dirty && (layer == eng::physics::layerFromName(kFloorLayer) || layer == eng::physics::layerFromName(kBlockLayer))) {
        _dirty = true;
        if (eng::GameObject* parent = targetContent.get()) transform()->setParent(parent->transform(), true);
        settling_ = true;
    }
    if (open_dirty || !other->compareTag(kBlockTag)) return;
    const BlockCtrl* cube = other->getComponent<BlockCtrl>();
    if (!cube || cube->isFistCollision || cube->IsHeld()) return;  // only a cube still flying from the launcher
    Open();
}

void AwardBox::Open() {
    // Keeps onUpdate from giving the magnet its force back, and an arena reset from destroying the
    // box.
    open_dirty = true;
    settling_ = false;
    if (Magnet* m = magnet.get()) m->MagnetForce = 0.0f;
    if (eng::Rigidbody* body = rigidbody.get()) body->setKinematic(true);
    if (PosePlayer* lid = openANI.get()) lid->Play("open");
    if (PropManager* props = PropManager::Instance) props->AwardBoxOpened(this);
}
