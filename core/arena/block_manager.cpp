/*
 * Runs an arena level from pooled cubes: draw one, present it, launch it, draw the next. The pools
 * must exist before a level is laid out, since both the launcher's cube and the opening layout
 * come from them through one checked take. bandBlock and haveBlockInHolder together decide whether
 * a release launches a cube, while BandProp and HaveBoomIn let a bomb go first. Merges come back
 * as events that extend a timed combo, which the frame update runs down. Emptying the arena pools
 * the cubes, destroys transient objects and clears the look lists, so those must be filled again
 * for the next level.
 */
#include "core/arena/block_manager.h"

#include <charconv>

#include "core/arena/block_ctrl.h"
#include "core/tables/csv_manager.h"
#include "core/level/game_manager.h"
#include "core/level/game_root.h"
#include "core/record/game_save.h"
#include "core/arena/put_block.h"
#include "core/props/prop_block.h"
#include "core/props/prop_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/layers.h"
#include "engine/physics/queries.h"
#include "engine/time/time.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/pools/multi_object_pool.h"

namespace {

constexpr const char* kLogContext = "BlockManager";
constexpr int kTierCount = 11;
constexpr int kPoolStartCount = 5;
constexpr int kBlackDrawIndex = 5;      // the draw that makes a black cube
constexpr int kBlackTierCount = 5;      // a black cube is of tier 0..4
// Reached when the weights add up to no more than the roll. The list for level 7 on sums to 94, so
// rolls 94 to 100 end here and add to tier 2's share.
constexpr int kFallThroughIndex = 2;    // a roll past the weights
constexpr float kLineStartHeight = 0.2f;
constexpr float kLineEndHeight = 0.3f;
constexpr eng::Vec2 kLineRestOffset{0.0f, -0.32f};
constexpr eng::Color kDefaultBlack{0.12f, 0.12f, 0.14f, 1.0f};
constexpr int kBlackPictureSize = 128;
constexpr const char* kBlockLayerName = "Block";

using VornEvents::GlobalEvent;
using VornEvents::GlobalEvents;

BlockCtrl* CtrlOf(const eng::GameObject* go) { return BlockCtrl::Of(go); }

// A spawn point's name as a tier; 0 for anything else.
int TierFromName(const std::string& name) {
    int tier = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, tier);
    // The whole name must be a number in range: "3" gives 3, while "3a" stops before the end, "11"
    // is past the last tier and an empty name fails to parse. All of these fall back to tier 0.
    if (ec != std::errc() || ptr != end || tier < 0 || tier >= kTierCount) {
        eng::log::warnf(kLogContext, "spawn point \"{}\" does not name a tier; a tier-0 cube is placed", name);
        return 0;
    }
    return tier;
}

// Hides or shows a held cube while a bomb is presented over it.
void ShowRenderers(eng::GameObject* go, bool visible) {
    if (!go) return;
    // Only drawing is switched, and the object stays active. ResetData relies on that, because it
    // takes an inactive held cube to be back in its pool already.
    for (eng::Renderer* r : go->getComponentsInChildren<eng::Renderer>(true)) r->visible = visible;
}

}  // namespace

void BlockManager::onCreate() {
    Instance = this;
    // Assets assigned beforehand are kept; loading only fills the gaps.
    if (!blockConfig) blockConfig = BlockCofig::Load();
    if (!blockPngConfig) blockPngConfig = BlockPngConfig::Load();
    if (!BlockMatConfig) BlockMatConfig = BlockMat::Load();
    // A black cube must never show a tier's look: without scene assets it gets a plain dark one.
    if (!blackMaterial) {
        blackMaterial = std::make_shared<eng::Material>(eng::ShaderKind::Lit, "BlackBlock");
        blackMaterial->setColor(kDefaultBlack);
    }
    if (!blacklFadeTex2d) blacklFadeTex2d = BlockPngConfig::MakePicture("?", kBlackPictureSize, eng::Color::white());
    isFirstFire = true;
}

void BlockManager::onEnable() {
    GlobalEvent::Addlistener<eng::Vec3>(GlobalEvents::NEWBLOCKVIDEO, this, &BlockManager::PlayBlockVido);
}

void BlockManager::onDisable() {
    GlobalEvent::Removelistener<eng::Vec3>(GlobalEvents::NEWBLOCKVIDEO, this, &BlockManager::PlayBlockVido);
}

void BlockManager::onDestroy() {
    // If another manager has since taken over Instance, its pointer must survive this one's
    // destruction.
    if (Instance == this) Instance = nullptr;
}

// ---- pools and tier looks ----------------------------------------------------

void BlockManager::CreateBlock() {
    if (!blockConfig || blockConfig->allBlockList.empty()) {
        eng::log::error(kLogContext, "no cube model is configured; the cube pools are not created");
        return;
    }
    const BlockModel& model = blockConfig->allBlockList.front();
    auto& pool = VornUtils::MultiObjectPool::Instance();
    // The tier number doubles as the pool key. A tier without a template gets no pool, so
    // TakeBlock later logs it and returns none while the other tiers keep working.
    for (int t = 0; t < kTierCount; ++t) {
        std::shared_ptr<eng::Template> tmpl = model.Template(t);
        if (!tmpl) continue;  // reported by Template()
        pool.InitPool(static_cast<PoolType>(t), tmpl, kPoolStartCount);
    }
}

// Appends without clearing, so the list must be empty on entry or entry t no longer belongs to
// tier t. Level 12 gives rows 2 to 12, and any level up to 10 gives rows 0 to 10. A missing config
// still adds null entries, which keeps the indices aligned.
void BlockManager::SetTxt2dList(int level) {
    const int first = FirstTierRow(level);
    for (int r = first; r < first + kTierCount; ++r)
        LevelTxt2dList.push_back(blockPngConfig ? blockPngConfig->ForRow(r) : nullptr);
}

void BlockManager::SetMatList(int level) {
    const int first = FirstTierRow(level);
    for (int r = first; r < first + kTierCount; ++r) BlockTypeMat.push_back(BlockMatConfig ? BlockMatConfig->ForRow(r) : nullptr);
}

void BlockManager::SetLevelStrList(int level) {
    const int first = FirstTierRow(level);
    for (int r = first; r < first + kTierCount; ++r)
        LevelTypeNubStr.push_back(CsvManager::Instance ? CsvManager::Instance->GetLevelData(r).Nub : std::string());
}

eng::GameObject* BlockManager::TakeBlock(PoolType tier) {
    auto& pool = VornUtils::MultiObjectPool::Instance();
    if (!pool.HasPool(tier)) {
        eng::log::errorf(kLogContext, "there is no pool of {} cubes", PoolTypeName(tier));
        return nullptr;
    }
    // The result may be null, so callers check it. A non-null result is known to carry a
    // BlockCtrl, which is why they use CtrlOf on it without a further test.
    eng::GameObject* go = pool.Get(tier);
    if (go && !CtrlOf(go)) {
        eng::log::errorf(kLogContext, "pooled object \"{}\" is not a cube", go->name());
        return nullptr;
    }
    return go;
}

// ---- the next cube and the opening layout --------------------------------------

int BlockManager::Rand(const std::vector<int>& LotyList) {
    const int a = eng::random::range(1, 101);
    int sum = 0;
    for (size_t i = 0; i < LotyList.size(); ++i) {
        // The comparison is strict, so an index wins when the sum passes the roll. With weights
        // 10, 30, 30, 20, 0, 10 a roll of 9 gives index 0, a roll of 10 gives index 1, and a roll
        // of 100 matches nothing.
        sum += LotyList[i];
        if (sum > a) return static_cast<int>(i);
    }
    return kFallThroughIndex;
}

BlockManager::NextBlock BlockManager::DrawNext(int level) const {
    int t;
    if (level < 7) {
        t = Rand(BlockFireProbability0);
        // Below level 5 the roll is overridden, so the cube is always tier 1 and never black.
        // Levels 5 and 6 keep the rolled result.
        if (level < 5) t = 1;
    } else {
        t = Rand(BlockFireProbability);
    }
    NextBlock next;
    next.black = t == kBlackDrawIndex;
    // Index 5 means black and is not a tier here, so a black cube gets a second, even draw for the
    // pool it comes from. Tier 5 itself is therefore never drawn for the launcher.
    next.tier = next.black ? eng::random::range(0, kBlackTierCount) : t;
    return next;
}

void BlockManager::FillingBlock() {
    const NextBlock next = DrawNext(GameSave::Data().Level);
    eng::GameObject* cube = TakeBlock(static_cast<PoolType>(next.tier));
    // On failure bandBlock keeps its old value. After a launch that is the cube already fired, and
    // FireBlock still refuses it because haveBlockInHolder was cleared.
    if (!cube) return;
    BlockCtrl* ctrl = CtrlOf(cube);
    // The flag is set before ToyChange is called, so the look is refreshed with the cube already
    // marked black.
    ctrl->isBlack = next.black;
    if (next.black) ctrl->ToyChange();
    bandBlock = cube;
    if (PutBlock* launcher = _publock.get()) {
        launcher->GetBlock(cube);
    } else {
        eng::log::warn(kLogContext, "no launcher is set; the next cube is not presented");
    }
}

// CreateBlock must have run first, otherwise TakeBlock finds no pools and neither the launcher nor
// the layout gets a cube.
void BlockManager::LevelBlockInit() {
    FaceCentre();
    FillingBlock();
    eng::startSequence(this, LayoutRoutine());
}

void BlockManager::FaceCentre() {
    eng::Transform* pivot = transform()->parent();
    if (!pivot) return;
    eng::Vec3 ahead = CenterPoint - pivot->position();
    ahead.y = 0.0f;
    // With the pivot within about a thousandth of a unit of the centre there is no usable
    // direction, so the current rotation stays.
    if (ahead.sqrMagnitude() < 1e-6f) return;
    pivot->setRotation(eng::Quat::lookRotation(ahead.normalized()));
}

eng::Sequence BlockManager::LayoutRoutine() {
    const int level = GameSave::Data().Level;
    const std::vector<eng::Ref<eng::GameObject>>& spots = level < 7 ? CreatModel : (level < 10 ? CreatModel0 : CreatModel1);
    // From level 7 on the layout is turned by a random whole angle from 0 to 359 degrees. Only the
    // first point's parent is turned, so the points must share it, and this has to come before
    // their positions are read below.
    if (&spots != &CreatModel && !spots.empty() && spots.front()) {
        if (eng::Transform* holder = spots.front()->transform()->parent())
            holder->setLocalEulerAngles({0.0f, static_cast<float>(eng::random::range(0, 360)), 0.0f});
    }
    eng::GameObject* content = BlockContent.get();
    for (const eng::Ref<eng::GameObject>& ref : spots) {
        eng::GameObject* spot = ref.get();
        if (!spot) continue;
        eng::GameObject* cube = TakeBlock(static_cast<PoolType>(TierFromName(spot->name())));
        if (!cube) continue;
        cube->transform()->setParent(content ? content->transform() : nullptr, true);
        cube->transform()->setPosition(spot->transform()->position());
        BlockCtrl* ctrl = CtrlOf(cube);
        // Reset comes before release to the field, as it does before Activation in FireBlock. It
        // also clears the contact mark, so a placed cube does not count for the zone warning until
        // it touches another.
        ctrl->ResetData();
        ctrl->FreeMagent();
    }
    co_await eng::nextFrame();
}

// ---- launching --------------------------------------------------------------------

void BlockManager::PutFiller() {
    if (HaveBoomIn) {
        // Launched along the aim; it leaves the launcher, which turns, for the arena.
        if (eng::GameObject* bomb = BandProp.get()) {
            // Under popContent the bomb is among the objects ResetData destroys.
            if (eng::GameObject* pop = popContent.get()) bomb->transform()->setParent(pop->transform(), true);
            if (auto* prop = bomb->getComponent<PropBlock>()) prop->Put(transform()->forward());
        }
        BandProp.reset();
        HaveBoomIn = false;
        // The cube hidden by GetBoom shows again but stays in the launcher; it takes another
        // release to launch it.
        ShowRenderers(bandBlock.get(), true);
        return;
    }
    // A bomb still on its way into the launcher: nothing is launched, not the hidden cube.
    if (BandProp) return;
    FireBlock();
}

void BlockManager::FireBlock() {
    eng::GameObject* cube = bandBlock.get();
    if (!haveBlockInHolder || !cube) return;
    eng::GameObject* content = BlockContent.get();
    cube->transform()->setParent(content ? content->transform() : nullptr, true);
    cube->transform()->setLocalRotation(eng::Quat::identity());
    // Cleared before FillingBlock, so the next cube cannot be launched until it has arrived and
    // the flag is set again.
    haveBlockInHolder = false;
    BlockCtrl* ctrl = CtrlOf(cube);
    ctrl->ResetData();
    ctrl->Activation();
    VornUtils::Audio::AudioManager::Instance().Play("put");
    // At this point bandBlock is still the launched cube and isFirstFire has not yet been cleared;
    // the next cube is drawn only afterwards.
    GlobalEvent::Dispatcher(GlobalEvents::OnFireAnyBlock);
    isFirstFire = false;
    FillingBlock();
}

void BlockManager::GetBoom() {
    if (!BoomProp) {
        eng::log::warn(kLogContext, "no bomb template is set; no bomb is presented");
        return;
    }
    eng::GameObject* prop = eng::instantiate(BoomProp, transform());
    if (!prop) return;
    if (PutBlock* launcher = _publock.get()) launcher->GetProp(prop);
    ShowRenderers(bandBlock.get(), false);
    // BandProp set while HaveBoomIn is still false marks a bomb on its way, and PutFiller launches
    // nothing in that state.
    BandProp = prop;
    if (auto* bomb = prop->getComponent<PropBlock>()) bomb->Standing();
}

// ---- combos -------------------------------------------------------------------

void BlockManager::PlayBlockVido(eng::Vec3 position) {
    auto& audio = VornUtils::Audio::AudioManager::Instance();
    // The size is cast before subtracting, so an empty list gives -1 instead of wrapping around.
    const int last = static_cast<int>(videoPathName.size()) - 1;
    if (last < 0) {
        eng::log::warn(kLogContext, "no combo sounds are set");
    } else if (ComboNub > last) {
        videoIndex = last;
        audio.PlayPitch(videoPathName[static_cast<size_t>(last)], 1.0f, false, pitchNub);
    } else {
        videoIndex = ComboNub;
        audio.PlayPitch(videoPathName[static_cast<size_t>(ComboNub)], 1.0f, false, 1.0f);
    }
    // The sound was picked with the count before this merge, but the event below carries the count
    // including it: the first merge plays entry 0 and reports 1.
    ComboNub += 1;
    // With five sounds the fifth merge still plays at pitch 1.0 and raises pitchNub to 1.05, which
    // the sixth uses on the last sound; the seventh gets 1.10. The limit is tested before adding,
    // so the pitch can pass kPitchMax by less than one step.
    if (last >= 0 && ComboNub > last && pitchNub < kPitchMax) pitchNub += kPitchStep;
    videoTime = kComboWindow;
    GlobalEvent::Dispatcher(GlobalEvents::BLOCKCOMBO, position, ComboNub);
}

// ---- every frame and step ---------------------------------------------------------

void BlockManager::onUpdate() {
    // A pause also holds the combo window, so a chain can go on after it.
    if (GameRoot::IsGamePaused) return;
    if (videoTime > 0.0f) {
        // Every merge refills the window, so merges at 0 and 0.9 seconds keep the chain alive
        // until 1.9. When it runs out, count and pitch start over.
        videoTime -= eng::Time::deltaTime();
        isInCombo = true;
        if (videoTime <= 0.0f) {
            isInCombo = false;
            ComboNub = 0;
            pitchNub = 1.0f;
        }
    }
    BlockOutSide = AnyBlockOutside();
    if (eng::GameObject* warning = WaringZoo.get()) {
        if (warning->activeSelf() != BlockOutSide) warning->setActive(BlockOutSide);
    }
}

bool BlockManager::AnyBlockOutside() const {
    const eng::GameObject* content = BlockContent.get();
    if (!content) return false;
    for (const eng::Transform* child : content->transform()->children()) {
        const BlockCtrl* ctrl = CtrlOf(child->gameObject());
        // Still flying from the launcher: not counted.
        if (!ctrl || !ctrl->isFistCollision) continue;
        eng::Vec3 d = child->position() - CenterPoint;
        // Height is ignored: an offset of 4 by 4 is about 5.66 and inside, 4.2 by 4.2 is about
        // 5.94 and outside.
        d.y = 0.0f;
        if (d.magnitude() > kZoneRadius) return true;
    }
    return false;
}

void BlockManager::onFixedStep() { DrawLine(); }

void BlockManager::DrawLine() {
    eng::LineRenderer* line = Line.get();
    if (!line) return;
    const bool hasMaterial = line->materialCount() > 0;
    if (!haveBlockInHolder) {
        // Puts the texture back to its rest offset, so the scroll starts from the same place when
        // the next cube arrives.
        if (hasMaterial) line->material(0)->setMainTextureOffset(kLineRestOffset);
        line->visible = false;
        return;
    }
    line->visible = true;
    if (hasMaterial) {
        const eng::MaterialPtr& m = line->material(0);
        if (const BlockCtrl* held = CtrlOf(bandBlock.get())) m->setColor(held->blockColor);
        eng::Vec2 offset = m->mainTextureOffset();
        // Advances by a fixed amount per physics step, so the scroll speed does not depend on the
        // frame rate.
        offset.x += kLineScroll;
        m->setMainTextureOffset(offset);
    }
    const PutBlock* launcher = _publock.get();
    const eng::GameObject* setPoint = launcher ? launcher->BlockSetPoint.get() : nullptr;
    eng::Vec3 from = setPoint ? setPoint->transform()->position() : transform()->position();
    from.y = kLineStartHeight;
    eng::Vec3 to = transform()->position();
    // The line ends on the cube it aims at; without a "Block" layer, on anything.
    const int blockLayer = eng::physics::layerFromName(kBlockLayerName);
    // Layer 8, for example, gives mask 256. A negative layer must not reach the shift, which would
    // be undefined.
    const unsigned mask = blockLayer >= 0 ? 1u << blockLayer : eng::physics::kAllLayers;
    eng::physics::RaycastHit hit;
    // On a miss the end stays at this object's own position. Either way its height is then
    // replaced, so the line rises slightly from 0.2 to 0.3.
    if (aimRay_.cast(from, transform()->forward(), kLineLength, mask, hit)) to = hit.point;
    to.y = kLineEndHeight;
    linpos = {from, to};
    line->setPositions(linpos);
}

// ---- emptying ---------------------------------------------------------------------

void BlockManager::ResetData() {
    // Props under way go first, giving their stock back.
    if (PropManager* props = PropManager::Instance) props->CancelForReset();
    BandProp.reset();
    HaveBoomIn = false;
    haveBlockInHolder = false;
    if (eng::GameObject* held = bandBlock.get()) {
        // A bomb may have hidden this cube, and it must not go back to the pool invisible.
        ShowRenderers(held, true);
        // A cube launched and already merged away stays referenced until the next
        // one arrives; it is back in its pool (inactive) and must not go in twice.
        if (BlockCtrl* ctrl = CtrlOf(held); ctrl && held->activeSelf()) ctrl->PutInPool();
    }
    bandBlock.reset();
    // The setters only append, so leftovers here would shift the next level's looks to the wrong
    // tiers.
    LevelTxt2dList.clear();
    BlockTypeMat.clear();
    LevelTypeNubStr.clear();

    if (eng::GameObject* content = BlockContent.get()) {
        // Works on a copy of the child list, so cubes leaving the parent while being pooled cannot
        // disturb the loop.
        const std::vector<eng::Transform*> snapshot = content->transform()->children();
        for (eng::Transform* child : snapshot) {
            if (BlockCtrl* ctrl = CtrlOf(child->gameObject())) ctrl->PutInPool();
        }
    }
    if (eng::GameObject* pop = popContent.get()) {
        const std::vector<eng::Transform*> snapshot = pop->transform()->children();
        // Immediate destruction changes the live child list during the loop, which is why this too
        // walks a copy.
        for (eng::Transform* child : snapshot) eng::destroyImmediate(child->gameObject());
    }
    if (GameManager::Instance) GameManager::Instance->InGameAwardBox = 0;
}
