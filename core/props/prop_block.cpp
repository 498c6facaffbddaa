/*
 * Flies the bomb and sees that it ends once. Standing freezes it, Put frees it and lights the fuse
 * through IsBegin, and then onUpdate or onContactBegin calls GoOff. GoOff and Withdraw both set
 * spent_ before destroying the object and do nothing when it is already set, so one bomb cannot
 * give both a blast and a refund.
 */
#include "core/props/prop_block.h"

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/props/prop_manager.h"
#include "engine/base/log.h"
#include "engine/physics/layers.h"
#include "engine/scene/gameobject.h"
#include "engine/time/time.h"
#include "framework/audio/audio_manager.h"

namespace {
constexpr const char* kLogContext = "PropBlock";
constexpr const char* kBlockLayer = "Block";
}  // namespace

void PropBlock::onCreate() {
    if (!rigbody) rigbody = gameObject()->getComponent<eng::Rigidbody>();
}

void PropBlock::Standing() {
    if (eng::Rigidbody* body = rigbody.get()) {
        body->setKinematic(true);
        body->setUseGravity(false);
    }
}

void PropBlock::Put(eng::Vec3 aim) {
    eng::Rigidbody* body = rigbody.get();
    if (!body) {
        eng::log::warn(kLogContext, "the bomb has no body; it goes off where it is");
        GoOff(nullptr);
        return;
    }
    aim.y = 0;
    // An aim straight up or down is a zero vector once flattened and has no direction to
    // normalise, so forward is used.
    if (aim.sqrMagnitude() < 1e-8f) aim = eng::Vec3::forward();
    body->setKinematic(false);
    body->setUseGravity(true);
    body->setVelocity(aim.normalized() * kSpeed);
    IsBegin = true;
    ++PropManager::Used().bombs;
}

void PropBlock::onUpdate() {
    // A timer of 0 or less at launch means no fuse: only a touch sets the bomb off.
    if (!IsBegin || spent_ || timer <= 0) return;
    timer -= eng::Time::deltaTime();
    if (timer <= 0) GoOff(nullptr);
}

void PropBlock::onContactBegin(const eng::Collision& c) {
    if (spent_) return;
    eng::GameObject* other = c.other();
    if (!other || other->layer() != eng::physics::layerFromName(kBlockLayer)) return;
    const BlockManager* arena = BlockManager::Instance;
    if (arena && arena->bandBlock.get() == other) return;  // the cube held in the launcher
    BlockCtrl* cube = other->getComponent<BlockCtrl>();
    if (cube && cube->IsHeld()) return;
    VornUtils::Audio::AudioManager::Instance().Play("bomb");
    GoOff(other);
}

void PropBlock::GoOff(eng::GameObject* hit) {
    if (spent_) return;
    spent_ = true;
    IsBegin = false;
    if (hit)
        if (BlockCtrl* cube = hit->getComponent<BlockCtrl>()) cube->PutInPool();
    // CreatBoom keeps x and z but sets its own blast height.
    if (PropManager* props = PropManager::Instance) props->CreatBoom(transform()->position(), true);
    eng::destroy(gameObject());
}

void PropBlock::Withdraw() {
    if (spent_) return;
    spent_ = true;
    IsBegin = false;
    eng::destroy(gameObject());
}
