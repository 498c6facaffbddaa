// A reel of icons: a strip of N pictures shown through a window of W cells
// (three or five) that scrolls along one direction. `scrollValue` counts the
// reel's position in windows of W cells, so a whole strip turn is N / W; the
// cells of `layout` are laid out again every frame from it, and the cell on
// the middle line shows icon floor(W * |scrollValue|) mod N.
//
// A spin (`DoScrollTo`) puts the reel on the icon at once and tweens
// `scrollValue` through `cycle` whole turns back onto it with the default
// ease; the caller hangs its stop action on the returned tween. A position a
// float hair off a whole cell counts as that cell, so a reel at rest never
// shows the neighbour of the icon it was sent to.
//
// Wiring: `layout` a node whose children are the cells (a Picture each), laid
// out along `direction` `size` apart; a clip on an ancestor hides the cells
// outside the window.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"

class UIIconScroll : public eng::Component {
public:
    enum class DIRECTION : int { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
    enum class SHOWTYPE : int { SHOW_3 = 0, SHOW_5 = 1 };
    // Cells closer than this (in cells) to a whole position are at it.
    static constexpr double kCellSnap = 1e-3;

    std::vector<eng::ui::SpritePtr> sprites;  // the strip, in strip order
    eng::Ref<eng::GameObject> layout;
    float scrollSpeed = 0;  // windows per second; 0: moved by tweens only
    float size = 180;       // distance between cells
    float scrollValue = 0;  // position in windows of W cells
    DIRECTION direction = DIRECTION::RIGHT;
    SHOWTYPE showtype = SHOWTYPE::SHOW_3;

    std::string typeName() const override { return "UIIconScroll"; }
    void onUpdate() override;
    void onLateUpdate() override;

    // Spins onto itemIndex through `cycle` whole turns over `duration`.
    eng::tween::Tween DoScrollTo(int itemIndex, float duration, int cycle);
    // scrollValue = (N / W) * (itemIndex / N + cycle), laid out at once.
    void ForceSetPosition(int itemIndex, int cycle);
    // Sets the direction (the speed is not taken) and lays the cells out again.
    void Init(float speed, DIRECTION dir);
    // Cell j at size * j against the direction, named j, showing icon j mod N.
    void Replay();

    // Position within one strip turn, 0 to 1.
    float Progress() const;
    void Progress(float value);
    float MaxScrollValue() const;

    int VisibleCells() const { return showtype == SHOWTYPE::SHOW_5 ? 5 : 3; }
    // The icon the middle line shows at the current scrollValue (-1: no icons).
    int MiddleIcon() const;
    // Lays the cells out for the current scrollValue now.
    void Refresh();

private:
    eng::Vec3 Along(DIRECTION d) const;
    // The whole cells passed, floor(W * s), with positions a hair short of a
    // whole cell counted as it; `within` the part of a cell beyond (0 to 1).
    static long long CellsPassed(double s, int w, double& within);
};
