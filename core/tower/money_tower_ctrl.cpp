/*
 * Fills two parents with copies of a money model and has each parent's layout arrange them. Bottom
 * sizes are set first, then models are added, and the layouts run last because they place only the
 * children present at that moment. Missing parents or layouts are skipped.
 */
#include "core/tower/money_tower_ctrl.h"

#include "engine/base/log.h"
#include "engine/tween/tween.h"

namespace {
constexpr const char* kLogContext = "MoneyTowerCtrl";

void fillTo(eng::GameObject* parent, const std::shared_ptr<eng::Template>& model, int count) {
    if (!parent || !model) return;
    // Counts every child already under the parent, so a repeated call adds only what is lacking
    // and removes nothing. A failed copy must end the loop, as the count would never rise.
    while (static_cast<int>(parent->transform()->children().size()) < count) {
        eng::GameObject* copy = eng::instantiate(model, parent->transform());
        if (!copy) return;
        copy->transform()->setLocalPosition({});
    }
}
}  // namespace

void MoneyTowerCtrl::InitCreateTargetBlock(int /*index*/) {}

void MoneyTowerCtrl::InitCreat(int index) {
    if (index < 0) {
        eng::log::errorf(kLogContext, "no stacks for a count of {}", index);
        return;
    }
    if (index >= kNarrowFrom) {
        if (Bhv3DShapeLayout* l = bhv3DShapeLayout_0.get()) l->towerInfo.bottomCount = 3;
        if (Bhv3DShapeLayout* l = bhv3DShapeLayout_1.get()) l->towerInfo.bottomCount = 3;
    }
    const int half = (index + 1) / 2;
    // An index of 7 gives stacks of 5 and 4, 8 gives 4 and 5, and 0 gives 0 and 1.
    const int first = IsOdd(index) ? half + 1 : index / 2;
    const int second = IsOdd(index) ? half : index / 2 + 1;
    if (!moneyObj) eng::log::warnf(kLogContext, "no money model to stack");
    fillTo(moneyPar_0.get(), moneyObj, first);
    fillTo(moneyPar_1.get(), moneyObj, second);
    if (Bhv3DShapeLayout* l = bhv3DShapeLayout_0.get()) l->RefreshLayout();
    if (Bhv3DShapeLayout* l = bhv3DShapeLayout_1.get()) l->RefreshLayout();
}

void MoneyTowerCtrl::DoAni() {
    eng::Transform* t = transform();
    // The turns and rests add up to 6 seconds.
    eng::tween::sequence()
        .append(eng::tween::rotateLocal(t, {0.0f, 20.0f, 0.0f}, 0.5f))
        .appendInterval(1.0f)
        .append(eng::tween::rotateLocal(t, {0.0f, -20.0f, 0.0f}, 1.0f))
        .appendInterval(1.0f)
        .append(eng::tween::rotateLocal(t, {0.0f, 0.0f, 0.0f}, 0.5f))
        .appendInterval(2.0f);
}
