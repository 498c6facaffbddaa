/*
 * Brings an object into the holder: it is made active, parented to the station, put at the start
 * point and flown in by one tween sequence. Cubes and props share that path and differ in the
 * arena flag raised on arrival; a cube is also held and given its pull target. The list of running
 * presentations lets a repeated call cut the earlier one short without losing the object's own
 * scale.
 */
#include "core/arena/put_block.h"

#include <algorithm>

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "engine/base/log.h"
#include "engine/scene/gameobject.h"

namespace {
constexpr const char* kLogContext = "PutBlock";

// An unset point yields the zero vector with a warning, so a presentation still runs to its end
// and its arrival still fires.
eng::Vec3 positionOf(const eng::Ref<eng::GameObject>& point, const char* name) {
    if (eng::GameObject* go = point.get()) return go->transform()->position();
    eng::log::warnf(kLogContext, "{} is not set; the origin is used", name);
    return {};
}
}  // namespace

void PutBlock::GetBlock(eng::GameObject* block) {
    if (!block) {
        eng::log::warn(kLogContext, "GetBlock without a cube");
        return;
    }
    // The arrival runs later, when the object may be gone, so the callback holds a Ref and asks it
    // again instead of keeping the raw pointer.
    eng::Ref<eng::GameObject> presented = block;
    Present(block, [presented] {
        BlockManager* arena = BlockManager::Instance;
        eng::GameObject* go = presented.get();
        // A cube taken back meanwhile (an arena reset) does not arrive.
        if (!arena || !go || !go->activeSelf() || arena->bandBlock.get() != go) return;
        arena->haveBlockInHolder = true;
    });
    if (BlockCtrl* ctrl = block->getComponent<BlockCtrl>()) {
        ctrl->Hold();
        ctrl->target = BlockTarget;
    } else {
        eng::log::warnf(kLogContext, "\"{}\" has no BlockCtrl; it is presented but not frozen", block->name());
    }
}

void PutBlock::GetProp(eng::GameObject* prop) {
    if (!prop) {
        eng::log::warn(kLogContext, "GetProp without a prop");
        return;
    }
    eng::Ref<eng::GameObject> presented = prop;
    Present(prop, [presented] {
        BlockManager* arena = BlockManager::Instance;
        eng::GameObject* go = presented.get();
        // Unlike a cube, a prop is not compared with bandBlock; being active is enough.
        if (!arena || !go || !go->activeSelf()) return;
        arena->HaveBoomIn = true;
    });
}

void PutBlock::Present(eng::GameObject* go, std::function<void()> onArrived) {
    eng::Transform* t = go->transform();
    // Entries whose object is gone or whose sequence has ended are dropped first, so what the
    // search below finds is still running.
    std::erase_if(inFlight_, [](const InFlight& f) { return !f.object || !f.sequence.isActive(); });
    auto running = std::find_if(inFlight_.begin(), inFlight_.end(), [go](const InFlight& f) { return f.object.get() == go; });
    if (running != inFlight_.end()) {
        // Presented again before it arrived: start over from its own scale.
        running->sequence.kill();
        // Without this the shrunken scale would be read below as the object's own: cut short at
        // 0.7, it would start again at 0.49 and grow back only to 0.7.
        t->setLocalScale(running->scale);
        inFlight_.erase(running);
    }

    go->setActive(true);
    if (eng::GameObject* station = BlockTransferStation.get()) t->setParent(station->transform(), true);
    t->setPosition(positionOf(BlockCreatPoint, "BlockCreatPoint"));
    // Read after the parenting, because a local scale is relative to the parent, and before the
    // shrink, because the regrow tween ends on it.
    const eng::Vec3 scale = t->localScale();
    t->setLocalScale(scale * kStartScale);

    // Both positions are taken now, in world space.
    const eng::Vec3 pass = positionOf(centerPoint, "centerPoint");
    const eng::Vec3 hold = positionOf(BlockSetPoint, "BlockSetPoint");
    namespace tw = eng::tween;
    using tw::Ease;
    tw::TweenSequence seq = tw::sequence();
    // The appended moves fill 0 to 0.4 s, while the inserts sit at absolute times. The regrow ends
    // at 0.3 s, before the punch starts at 0.38 s, so the two scale tweens never overlap.
    seq.append(tw::move(t, pass, kLegSeconds).ease(Ease::Linear))
        .append(tw::move(t, hold, kLegSeconds).ease(Ease::Linear))
        .insert(0.0f, tw::rotateLocal(t, {360.0f, 0.0f, 0.0f}, kTurnSeconds, tw::RotateMode::FullCircle).ease(Ease::Linear))
        .insert(kRegrowAt, tw::scale(t, scale, kRegrowSeconds).ease(Ease::Linear))
        .insert(kPunchAt, tw::punchScale(t, kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity).ease(Ease::Linear))
        .ease(Ease::Linear)
        .target(t)
        .onComplete(std::move(onArrived));
    inFlight_.push_back({eng::Ref<eng::GameObject>(go), scale, seq});
}
