// The decorative money tower beside the arena: two stacks of money models,
// each arranged by a Bhv3DShapeLayout. The scene builds the stacks once with
// InitCreat (a count from its data); at every level begin the level flow calls
// InitCreateTargetBlock, which keeps those stacks, and drops the tower in.
//
// Template wiring: `moneyObj` is the template of one money model;
// `moneyPar_0`/`moneyPar_1` are the stacks' parents and carry the layouts
// `bhv3DShapeLayout_0`/`bhv3DShapeLayout_1`.
#pragma once

#include <memory>
#include <string>

#include "core/tower/bhv_3d_shape_layout.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"

class MoneyTowerCtrl : public eng::Component {
public:
    // From this many models on, the stacks stand on bottom layers of 3.
    static constexpr int kNarrowFrom = 40;

    eng::Ref<Bhv3DShapeLayout> bhv3DShapeLayout_0;
    eng::Ref<Bhv3DShapeLayout> bhv3DShapeLayout_1;
    std::shared_ptr<eng::Template> moneyObj;
    eng::Ref<eng::GameObject> moneyPar_0;
    eng::Ref<eng::GameObject> moneyPar_1;
    int testindex = 0;

    std::string typeName() const override { return "MoneyTowerCtrl"; }

    // Called at every level begin with `Level`; the tower keeps the stacks the scene placed.
    void InitCreateTargetBlock(int index);
    // Fills the two stacks up to halves of index models (the odd one on the
    // first) and lays them out; models already there stay.
    void InitCreat(int index);
    static bool IsOdd(int n) { return n % 2 != 0; }
    // A sway: 20 degrees one way, 20 the other, back, with rests.
    void DoAni();
};
