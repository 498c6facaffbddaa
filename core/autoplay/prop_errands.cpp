/*
 * Decides on each call whether to press the hammer or the bomb button, trying the hammer first.
 * Run times how long the arena has had a cube outside and spaces all presses by one shared clock.
 * BombTarget scans the cubes in play, and Run asks for a bomb only when that scan finds a target.
 */
#include "core/autoplay/prop_errands.h"

#include <map>

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/level/game_manager.h"
#include "core/props/prop_manager.h"
#include "core/record/game_save.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/push_button.h"
#include "ui/rewards/ui_game_wnd.h"

namespace autoplay {
namespace {

constexpr double kHammerAfter = 5.0;   // seconds outside before the hammer
constexpr double kVideoAfter = 9.0;    // ... before a hammer bought by a video
constexpr double kPressGap = 4.0;      // seconds between two prop presses
constexpr float kReach = 5.3f;

eng::GameObject* hudButton(const char* name) {
    auto* hud = eng::findObjectOfType<UIGameWnd>();
    return hud ? FindBelow(hud->transform(), name) : nullptr;
}

bool pressable(eng::GameObject* go) {
    auto* b = go ? go->getComponent<eng::ui::PushButton>() : nullptr;
    return b && Shown(b) && b->isInteractable();
}

}  // namespace

BlockCtrl* PropErrands::BombTarget() const {
    BlockManager* arena = BlockManager::Instance;
    eng::GameObject* content = arena ? arena->BlockContent.get() : nullptr;
    if (!content) return nullptr;
    // Counting needs a full pass before any cube can be called lone, hence the second loop. Cubes
    // out of reach still count, so a distant twin rules a cube out.
    std::map<int, int> perTier;
    std::vector<BlockCtrl*> cubes;
    for (eng::Transform* t : content->transform()->children()) {
        eng::GameObject* go = t->gameObject();
        BlockCtrl* c = go->activeInHierarchy() ? go->getComponent<BlockCtrl>() : nullptr;
        if (!c || c->isBecompound || !c->isFistCollision || c->isBlack) continue;
        ++perTier[static_cast<int>(c->_poolType)];
        cubes.push_back(c);
    }
    BlockCtrl* lone = nullptr;
    for (BlockCtrl* c : cubes) {
        eng::Vec3 p = c->transform()->position();
        // Height is dropped, so reach is measured along the ground from the world origin.
        p.y = 0;
        // With tiers 1, 1, 2 and 4 in play, the lone ones are 2 and 4, and 2 is chosen if it is
        // within reach.
        if (perTier[static_cast<int>(c->_poolType)] != 1 || p.magnitude() > kReach) continue;
        // The smallest lone tier: the one least likely to find a partner soon.
        if (!lone || c->_poolType < lone->_poolType) lone = c;
    }
    return lone;
}

bool PropErrands::Run(BotHands& hands, bool heldCubeHasPartner) {
    BlockManager* arena = BlockManager::Instance;
    PropManager* props = PropManager::Instance;
    if (!arena || !props) return false;
    if (GameManager::Instance && GameManager::Instance->isInWining) return false;
    const double now = eng::Time::time();
    // Kept up before the press gap is checked, so time spent waiting between presses still counts
    // as time outside; -1 means no cube is outside.
    if (!arena->BlockOutSide) {
        outsideSince_ = -1;
    } else if (outsideSince_ < 0) {
        outsideSince_ = now;
    }
    // lastPress_ starts at -100, so the first press of a run is not held back.
    if (now - lastPress_ < kPressGap) return false;
    const GameSave::SaveData& data = GameSave::Data();

    const double outside = outsideSince_ < 0 ? 0 : now - outsideSince_;
    // With a hammer in stock this passes at 5 seconds; with none it fails at 6 and passes from 9.
    if (!props->isInShow && outside >= kHammerAfter && (data.HummerNub > 0 || outside >= kVideoAfter)) {
        if (eng::GameObject* b = hudButton("HummerBtn"); pressable(b)) {
            lastPress_ = now;
            hands.Tap(b);
            return true;
        }
    }
    if (!heldCubeHasPartner && data.BoomNub > 0 && !arena->BandProp && arena->haveBlockInHolder && BombTarget()) {
        if (eng::GameObject* b = hudButton("BoomBtn"); pressable(b)) {
            lastPress_ = now;
            hands.Tap(b);
            return true;
        }
    }
    return false;
}

}  // namespace autoplay
