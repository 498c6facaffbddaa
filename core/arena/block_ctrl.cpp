/*
 * Runs one cube of the arena from the moment it leaves the pool until it goes back. Enabling it
 * picks its look, Activation launches it, and the fixed step then steers it towards its target
 * until it touches another cube. Lasting contact decides the rest: two equal tiers are swapped for
 * one cube of the next tier, and two black cubes blow up together. The flags held_, isPut and
 * isBecompound and the merge guard tell the contact handlers what is allowed. A reused cube needs
 * ResetData before Activation, because the reset clears the pull that the launch sets.
 */
#include "core/arena/block_ctrl.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/arena/block_manager.h"
#include "core/tables/csv_manager.h"
#include "core/level/game_root.h"
#include "core/field/magnet.h"
#include "core/arena/put_block.h"
#include "core/arena/rotate_color_palette.h"
#include "engine/base/log.h"
#include "engine/time/time.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/haptics/vibration_controller.h"
#include "framework/pools/multi_object_pool.h"
#include "ui/rewards/ui_money_wnd.h"

namespace {

constexpr const char* kLogContext = "BlockCtrl";
constexpr const char* kBlockTag = "Block";

using VornEvents::GlobalEvent;
using VornEvents::GlobalEvents;

}  // namespace

// Returns the object's live BlockCtrl, or null for a null object, for one without the component or
// while the component is being destroyed. Only the exact type matches, so a class derived from
// BlockCtrl would not be found.
BlockCtrl* BlockCtrl::Of(const eng::GameObject* go) {
    if (!go) return nullptr;
    // BlockCtrl has a key function, so its type_info is unique: an address compare suffices.
    for (const auto& c : go->components())
        if (&typeid(*c) == &typeid(BlockCtrl) && !c->isDestroying()) return static_cast<BlockCtrl*>(c.get());
    return nullptr;
}

bool BlockCtrl::isFreeze() const { return GameRoot::IsGamePaused; }

// Fills in only the references that are still empty, so values set beforehand win. The model is
// looked up before the renderer because the renderer is taken from it. A missing part is logged
// and not fatal, which is why the other methods test these references before using them.
void BlockCtrl::onCreate() {
    eng::GameObject* go = gameObject();
    if (!blockrigidbody) blockrigidbody = go->getComponent<eng::Rigidbody>();
    if (!_Magent) _Magent = go->getComponent<Magnet>();
    if (!CenterModelTras) {
        if (eng::Transform* model = transform()->find("CenterModel")) CenterModelTras = model->gameObject();
    }
    if (!explorPartic) {
        if (eng::Transform* fx = transform()->find("Explor")) explorPartic = fx->gameObject()->getComponent<eng::ParticleSystem>();
    }
    if (!colorPalette) {
        for (eng::Transform* child : transform()->children())
            if (RotateColorPalette* p = child->gameObject()->getComponentInChildren<RotateColorPalette>(true)) {
                colorPalette = p;
                break;
            }
    }
    // Taken before any effect can change the scale; StopMotion restores this value.
    restScale_ = transform()->localScale();
    if (!blockMeshRender && CenterModelTras) blockMeshRender = CenterModelTras->getComponent<eng::Renderer>();
    if (!blockrigidbody || !_Magent || !CenterModelTras || !blockMeshRender)
        eng::log::errorf(kLogContext, "cube \"{}\" lacks its body, magnet, \"CenterModel\" or renderer", go->name());
}

// The look is chosen here, so isBlack has to be set before the cube is enabled. onDisable clears
// it, and a pooled cube comes back as a normal one unless it is marked again.
void BlockCtrl::onEnable() {
    if (isBlack) {
        ToyChange();
    } else {
        TxtTypeChange();
    }
}

void BlockCtrl::onDisable() {
    isBlack = false;
    held_ = false;
    // Put away (by any path into the pool): a cube taken out mid-presentation or
    // mid-effect must not be pulled back to the hold point, keep a shrunk scale
    // or announce its tier afterwards.
    StopMotion();
}

// Slot 0 takes the body material and slot 1 shows the picture. A null body leaves slot 0 as it
// was, while a null picture is still passed on. blockColor follows whatever slot 0 holds
// afterwards, or white if it is empty.
void BlockCtrl::ShowLook(const eng::MaterialPtr& body, const eng::TexturePtr& picture) {
    eng::Renderer* r = blockMeshRender.get();
    if (!r) return;
    if (r->materialCount() < 2) {
        eng::log::warnf(kLogContext, "cube \"{}\" has {} material slots; it needs 2", gameObject()->name(),
                        r->materialCount());
        return;
    }
    if (body) r->setSharedMaterial(body, 0);
    r->material(1)->setMainTexture(picture);
    blockColor = r->sharedMaterial(0) ? r->sharedMaterial(0)->getColor("_Color") : eng::Color::white();
}

void BlockCtrl::TxtTypeChange() {
    const BlockManager* arena = BlockManager::Instance;
    const auto tier = static_cast<size_t>(_poolType);
    // The tier indexes three separate lists, so each must be long enough. A negative tier turns
    // into a huge size_t and is refused here as well.
    if (!arena || tier >= arena->BlockTypeMat.size() || tier >= arena->LevelTxt2dList.size() ||
        tier >= arena->LevelTypeNubStr.size()) {
        eng::log::warnf(kLogContext, "no look for tier {} yet; cube \"{}\" keeps its old one",
                        static_cast<int>(_poolType), gameObject()->name());
        return;
    }
    ShowLook(arena->BlockTypeMat[tier], arena->LevelTxt2dList[tier]);
    blockNubStr = arena->LevelTypeNubStr[tier];
    // Labels shorter than four characters are taken whole.
    spNub = blockNubStr.substr(0, 4);
    // onFixedStep ticks the palette only while spNub equals kTopLabel, so for any other label it
    // is put to rest here.
    if (spNub != kTopLabel)
        if (RotateColorPalette* p = colorPalette.get()) p->Rest();
}

void BlockCtrl::ToyChange() {
    const BlockManager* arena = BlockManager::Instance;
    ShowLook(arena ? arena->blackMaterial : nullptr, arena ? arena->blacklFadeTex2d : nullptr);
    // Replaces the tier label left from an earlier use, since onFixedStep reads spNub to decide
    // whether the palette turns.
    spNub.assign(1, '0');
    if (RotateColorPalette* p = colorPalette.get()) p->Rest();
}

void BlockCtrl::SetMagnet(float strength, bool absorbable) {
    if (Magnet* m = _Magent.get()) {
        m->MagnetForce = strength;
        m->CanBeabsorb = absorbable;
    }
}

// Parks the cube: a kinematic body, no magnet force, and no pull because isPut is off. It leaves
// held_ alone, which is the difference from Hold.
void BlockCtrl::Standing() {
    IsActivtion = false;
    isPut = false;
    if (eng::Rigidbody* rb = blockrigidbody.get()) rb->setKinematic(true);
    SetMagnet(0.0f, false);
    isFistCollision = false;
}

void BlockCtrl::Hold() {
    Standing();
    // Contact handlers on both sides check this flag, so a held cube neither merges nor ends
    // another cube's launch by touching it.
    held_ = true;
}

// Prepares a cube for another use. isBecompound matters most: a merged cube goes into the pool
// with it set, and neither PutInPool nor onDisable clears it, so without this call the cube would
// refuse to merge. The tween is killed before the model is put back, or it could move the model
// again.
void BlockCtrl::ResetData() {
    blockGravity = 0.0f;
    isBecompound = false;
    isFistCollision = false;
    seTween.kill();
    if (eng::GameObject* model = CenterModelTras.get()) {
        model->transform()->setLocalRotation(eng::Quat::identity());
        model->transform()->setLocalPosition(kModelRest);
    }
}

// Launches the cube: isPut makes each fixed step pull it to the target, and the magnet can't
// absorb it until it touches another cube.
void BlockCtrl::Activation() {
    held_ = false;
    if (eng::Rigidbody* rb = blockrigidbody.get()) rb->setKinematic(false);
    IsActivtion = true;
    isPut = true;
    SetMagnet(kLaunchStrength, false);
    blockGravity = kLaunchPull;
}

// Releases the cube into the magnet field without a launch: it can be absorbed at once, and with
// isPut off there is no pull to the target.
void BlockCtrl::FreeMagent() {
    held_ = false;
    SetMagnet(kFieldStrength, true);
    isPut = false;
    if (eng::Rigidbody* rb = blockrigidbody.get()) rb->setKinematic(false);
}

void BlockCtrl::onFixedStep() {
    if (spNub == kTopLabel) {
        if (RotateColorPalette* p = colorPalette.get()) p->Tick();
    }
    if (isPut) {
        AddGravity();
        if (Magnet* m = _Magent.get()) m->CanBeabsorb = false;
    }
    // The guard is counted in whole steps; timeUpdate just mirrors the remaining time in seconds.
    if (mergeGuardSteps_ > 0) {
        --mergeGuardSteps_;
        timeUpdate = static_cast<float>(mergeGuardSteps_) * eng::Time::fixedDeltaTime();
    }
}

// Rounds the time to whole fixed steps: 0.1 s at a step of 0.02 s gives 5. A negative time gives
// no guard, and a step of zero does too, which avoids dividing by it.
void BlockCtrl::SetMergeGuard(float seconds) {
    const float step = eng::Time::fixedDeltaTime();
    mergeGuardSteps_ = step > 0.0f ? std::max(0, static_cast<int>(std::lround(seconds / step))) : 0;
    timeUpdate = static_cast<float>(mergeGuardSteps_) * step;
}

// Steers by setting the velocity outright, with no vertical part, so any rise or fall is cancelled
// on each step. The direction is normalized in three dimensions before its height is dropped, so a
// height difference slows the cube: an offset of (3, 4, 0) leaves a flat length of 0.6, and a pull
// of 10 moves it at 6.
void BlockCtrl::AddGravity() {
    eng::Rigidbody* rb = blockrigidbody.get();
    eng::GameObject* aim = target.get();
    if (!rb || !aim || rb->isKinematic()) return;
    const eng::Vec3 away = transform()->position() - aim->transform()->position();
    const eng::Vec3 n = away.normalized();
    eng::Vec3 flat{n.x, 0.0f, n.z};
    // No step carries it past the target: a cube that arrives rests there
    // instead of shaking about the point at full speed.
    float speed = blockGravity;
    const float step = eng::Time::fixedDeltaTime();
    const float horizontal = eng::Vec3{away.x, 0.0f, away.z}.magnitude();
    const float flatLength = flat.magnitude();
    // With 0.1 left to go, a flat length of 1, a step of 0.02 and a speed of 20, the cube would
    // travel 0.4; the speed is cut to 5 so that it travels exactly 0.1.
    if (flatLength > 0.0f && speed * flatLength * step > horizontal) speed = horizontal / (flatLength * step);
    rb->setVelocity(flat * -speed);

    const eng::Vec3 heading = (flat * -1.0f).normalized();
    // Right above or below the target there is no horizontal heading, so the rotation is left
    // alone.
    if (heading == eng::Vec3{}) return;
    eng::Transform* t = transform();
    const eng::Quat current = t->rotation();
    const eng::Quat turned = eng::Quat::fromToRotation(t->forward(), heading) * current;
    // Turns by a fraction of the remaining angle each step, so the cube eases into its heading.
    t->setRotation(eng::Quat::slerp(current, turned, step * kTurnRate));
}

// The first touch of another cube ends the launch: the pull stops and the magnet may absorb this
// cube. Touching anything without the block tag changes nothing here.
void BlockCtrl::onContactBegin(const eng::Collision& collision) {
    if (isFreeze() || held_) return;
    eng::GameObject* other = collision.other();
    if (!other || !other->compareTag(kBlockTag)) return;
    if (const BlockCtrl* o = Of(other); o && o->held_) return;
    isFistCollision = true;
    SetMagnet(kFieldStrength, true);
    isPut = false;
}

void BlockCtrl::onContactStay(const eng::Collision& collision) {
    if (isFreeze() || held_) return;
    eng::GameObject* otherGo = collision.other();
    if (!otherGo) return;
    if (!otherGo->compareTag(kBlockTag)) {
        isOldBlock = true;
        return;
    }
    BlockCtrl* other = Of(otherGo);
    if (other && other->held_) return;
    blockGravity = kContactPull;
    if (!other) {
        isOldBlock = true;
        return;
    }
    // Checks both cubes, because either one may be guarded or already used up. The isBecompound
    // test keeps a pair from being handled twice when both receive the contact.
    if (MergeGuarded() || other->MergeGuarded() || isBecompound || other->isBecompound) return;
    if (isBlack) {
        if (other->isBlack) BlowUp(*other);
        return;
    }
    if (other->isBlack) return;
    // Two top-tier cubes have nowhere to go: they rest.
    if (other->_poolType == _poolType && _poolType != PoolType::Level_10) {
        Merge(*other, collision);
        return;
    }
    isOldBlock = true;
}

void BlockCtrl::BlowUp(BlockCtrl& other) {
    // Both are marked first: whatever the blast's listeners do, the pair blows once.
    isBecompound = other.isBecompound = true;
    isOldBlock = true;
    other.Standing();
    Standing();
    // Sent while the cube is still in place, before the pair goes into the pool, so the position
    // is that of the blast.
    GlobalEvent::Dispatcher(GlobalEvents::BLACKBOOMTOUCH, transform()->position(), true);
    VornUtils::Audio::AudioManager::Instance().Play("blackCollision");
    other.PutInPool();
    PutInPool();
}

// Swaps two equal cubes for one of the next tier. The caller has already excluded the top tier, so
// adding 1 gives a tier that exists. The new cube is taken first: if there is none, nothing has
// been marked or moved and the pair stays as it was.
void BlockCtrl::Merge(BlockCtrl& other, const eng::Collision& collision) {
    const auto next = static_cast<PoolType>(static_cast<int>(_poolType) + 1);
    eng::GameObject* fresh = BlockManager::TakeBlock(next);
    BlockCtrl* made = fresh ? fresh->getComponent<BlockCtrl>() : nullptr;
    if (!made) {
        eng::log::errorf(kLogContext, "no cube of tier {} to merge into; the pair rests", static_cast<int>(next));
        return;
    }
    isBecompound = other.isBecompound = true;
    isOldBlock = true;

    // Uses the first contact point, or the midpoint of the two cubes if no contact was reported.
    // The height is then replaced by a fixed one in either case.
    eng::Vec3 at = collision.contacts.empty()
                       ? (transform()->position() + other.transform()->position()) * 0.5f
                       : collision.contacts.front().point;
    at.y = kMergeHeight;
    BlockManager* arena = BlockManager::Instance;
    eng::GameObject* content = arena ? arena->BlockContent.get() : nullptr;
    fresh->transform()->setParent(content ? content->transform() : nullptr, true);
    fresh->transform()->setPosition(at);

    // The old pair leaves before the new cube's body is switched on. After this, only locals are
    // used, not this cube's state.
    other.PutInPool();
    PutInPool();

    PutBlock* launcher = arena ? arena->_publock.get() : nullptr;
    // Without a launcher the target stays empty, and AddGravity then does nothing.
    made->target = launcher ? launcher->BlockTarget : eng::Ref<eng::GameObject>();
    // The order matters: ResetData zeroes the pull and puts the model at rest, so it has to come
    // before Activation sets the pull and RotateModel lifts the model.
    made->ResetData();
    made->Activation();
    made->SetMergeGuard(kMergeGuard);
    made->RotateModel();
}

// Plays the merge effects and pays the combo coins at once, but announces the new tier only after
// the model has settled. With no model to animate, the announcement follows immediately.
void BlockCtrl::RotateModel() {
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKVIDEO, transform()->position());
    VornNative::Vibrations::VibrationController::Instance().Impact();
    if (eng::ParticleSystem* fx = explorPartic.get()) fx->play();

    if (eng::GameObject* model = CenterModelTras.get()) {
        eng::Transform* mt = model->transform();
        mt->setLocalPosition(kModelLift);
        seTween.kill();
        // The callback holds a Ref and tests it, because the cube may be gone by the time the
        // sequence ends.
        eng::Ref<BlockCtrl> self(this);
        seTween = eng::tween::sequence();
        seTween.append(eng::tween::punchRotation(mt, kMergePunch, kPunchSeconds, 1, 1.0f))
            .append(eng::tween::moveLocal(mt, kModelRest, kSettleSeconds))
            .onComplete([self] {
                BlockCtrl* cube = self.get();
                if (!cube) return;
                if (eng::GameObject* m = cube->CenterModelTras.get()) {
                    m->transform()->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
                    m->transform()->setLocalPosition(kModelRest);
                }
                cube->NewBlockCompound();
            });
    } else {
        NewBlockCompound();
    }

    const int combo = BlockManager::Instance ? BlockManager::Instance->ComboNub : 0;
    UIMoneyWnd::Pay(static_cast<float>(CsvManager::GetComboCoin(combo)));
}

void BlockCtrl::NewBlockCompound() {
    // Under a pausing window the arena waits: the new tier is announced (and may
    // win the level) only once the window has closed.
    if (GameRoot::IsGamePaused) {
        eng::startSequence(this, AnnounceAfterPause());
        return;
    }
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, _poolType);
}

// Reads _poolType after the wait, so it announces the tier the cube has when the pause ends.
eng::Sequence BlockCtrl::AnnounceAfterPause() {
    co_await eng::waitUntil([] { return !GameRoot::IsGamePaused; });
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, _poolType);
}

void BlockCtrl::StopMotion() {
    eng::Transform* t = transform();
    // The launcher's presentation targets the cube; the merge effect moves the model.
    eng::tween::kill(t);
    seTween.kill();
    if (eng::GameObject* model = CenterModelTras.get()) {
        eng::tween::kill(model->transform());
        model->transform()->setLocalRotation(eng::Quat::identity());
        model->transform()->setLocalPosition(kModelRest);
    }
    // Empty until onCreate has recorded a scale; in that case the current one is kept.
    if (restScale_) t->setLocalScale(*restScale_);
    mergeGuardSteps_ = 0;
    timeUpdate = 0.0f;
}

// Parks the cube first so that it doesn't enter the pool still moving or magnetic. It is filed
// under _poolType, which therefore has to be its real tier at this point.
void BlockCtrl::PutInPool() {
    Standing();
    VornUtils::MultiObjectPool::Instance().Put(_poolType, gameObject());
}

// Changes just the displayed text; blockNubStr and spNub, which the palette logic reads, stay as
// they are.
void BlockCtrl::SetNub(const std::string& nub) {
    if (eng::TextMesh* t = textMesh.get()) t->setText(nub);
}
