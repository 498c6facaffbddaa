// The reel: wherever it is sent, for every strip length, window and number of
// turns, it comes to rest with that icon on the middle line, its window full
// of the icons around it in strip order, also when its position lies a float
// hair off the whole cell.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/builders.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "support/runtime_fixture.h"
#include "ui/rewards/slots/ui_icon_scroll.h"

namespace {

using Showtype = UIIconScroll::SHOWTYPE;
using Direction = UIIconScroll::DIRECTION;

class IconScroll : public cmtest::RuntimeTest {
protected:
    // A reel of n icons (icon i is a picture i + 10 units wide) with as many cells as its window.
    UIIconScroll* makeReel(int n, Showtype type, Direction dir = Direction::DOWN) {
        eng::ui::RectNode* node = eng::ui::make::node(nullptr, "Reel");
        eng::ui::RectNode* cells = eng::ui::make::node(node->transform(), "layout");
        auto* reel = node->gameObject()->addComponent<UIIconScroll>();
        reel->showtype = type;
        for (int j = 0; j < reel->VisibleCells(); ++j) eng::ui::make::picture(cells->transform(), "cell");
        for (int i = 0; i < n; ++i) {
            auto tex = std::make_shared<eng::Texture2D>(i + 10, 8, "icon" + std::to_string(i));
            reel->sprites.push_back(eng::ui::makeSprite(tex, {}, std::to_string(i)));
        }
        reel->layout = cells->gameObject();
        reel->Init(0, dir);
        return reel;
    }
    // The icon each cell shows by its offset from the middle line, in cells
    // along the direction of travel; checks name, picture and size agree.
    static std::map<int, int> shown(UIIconScroll* reel, eng::Vec3 along) {
        std::map<int, int> byOffset;
        for (eng::Transform* cell : reel->layout->transform()->children()) {
            const eng::Vec3 p = cell->localPosition();
            const float offset = (p.x * along.x + p.y * along.y) / reel->size;
            const int icon = std::stoi(cell->gameObject()->name());
            auto* picture = cell->gameObject()->getComponent<eng::ui::Picture>();
            EXPECT_EQ(picture->sprite(), reel->sprites[static_cast<std::size_t>(icon)]);
            EXPECT_FLOAT_EQ(picture->rectNode()->size().x, static_cast<float>(icon + 10)) << "sized to its picture";
            EXPECT_NEAR(offset, std::round(offset), 1e-3) << "at rest on a whole cell";
            byOffset[static_cast<int>(std::lround(offset))] = icon;
        }
        return byOffset;
    }
    // At rest: icon on the middle line, the icons before it ahead along the
    // direction of travel, those after it behind, every cell of the window filled.
    static void expectRestingOn(UIIconScroll* reel, int icon, eng::Vec3 along) {
        const int n = static_cast<int>(reel->sprites.size());
        const int half = reel->VisibleCells() / 2;
        const std::map<int, int> cells = shown(reel, along);
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(reel->VisibleCells()));
        EXPECT_EQ(reel->MiddleIcon(), icon);
        for (int offset = -half; offset <= half; ++offset) {
            SCOPED_TRACE("offset " + std::to_string(offset));
            auto it = cells.find(offset);
            ASSERT_NE(it, cells.end()) << "a hole in the window";
            EXPECT_EQ(it->second, ((icon - offset) % n + n) % n);
        }
    }
};

TEST_F(IconScroll, ASpinRestsOnItsIconForEveryIconStripAndTurnCount) {
    for (const Showtype type : {Showtype::SHOW_3, Showtype::SHOW_5}) {
        for (int n = 1; n <= 9; ++n) {
            UIIconScroll* reel = makeReel(n, type);
            for (int turns : {0, 1, 2, 7, 12, 16, 20, 33}) {
                for (int icon = 0; icon < n; ++icon) {
                    SCOPED_TRACE(fmt::format("{} cells, {} icons, icon {}, {} turns",
                                             reel->VisibleCells(), n, icon, turns));
                    bool stopped = false;
                    reel->DoScrollTo(icon, 0.25f, turns).onComplete([&] { stopped = true; });
                    step(20);
                    ASSERT_TRUE(stopped);
                    expectRestingOn(reel, icon, {0, -1, 0});
                }
            }
            eng::destroy(reel->gameObject());
            step();
        }
    }
}

// The stop position computed in float may lie just short of the whole cell:
// the middle line must still show the icon, not the one before it.
TEST_F(IconScroll, APositionAHairShortOfAWholeCellShowsThatCell) {
    for (const Showtype type : {Showtype::SHOW_3, Showtype::SHOW_5}) {
        UIIconScroll* reel = makeReel(7, type, Direction::UP);
        const float w = static_cast<float>(reel->VisibleCells());
        for (int cells : {1, 5, 7, 13, 86, 141}) {
            SCOPED_TRACE(fmt::format("{} cells in, window {}", cells, w));
            const float whole = static_cast<float>(cells) / w;
            for (float v : {std::nextafter(whole, 0.0f), std::nextafter(std::nextafter(whole, 0.0f), 0.0f), whole,
                            std::nextafter(whole, 100.0f)}) {
                reel->scrollValue = v;
                step();
                expectRestingOn(reel, cells % 7, {0, 1, 0});
            }
        }
    }
}

// Between stops the cells move along the direction of travel: a quarter cell
// on, every cell has moved a quarter cell that way, the middle icon unchanged.
TEST_F(IconScroll, CellsTravelAlongTheDirectionBetweenStops) {
    struct Case {
        Direction dir;
        eng::Vec3 along;
    };
    for (const Case c : {Case{Direction::DOWN, {0, -1, 0}}, Case{Direction::UP, {0, 1, 0}},
                         Case{Direction::LEFT, {-1, 0, 0}}, Case{Direction::RIGHT, {1, 0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        UIIconScroll* reel = makeReel(5, Showtype::SHOW_3, c.dir);
        reel->ForceSetPosition(3, 2);
        std::map<std::string, eng::Vec3> before;
        for (eng::Transform* cell : reel->layout->transform()->children())
            before[cell->gameObject()->name()] = cell->localPosition();
        reel->scrollValue += 0.25f / 3.0f;
        step();
        EXPECT_EQ(reel->MiddleIcon(), 3);
        for (eng::Transform* cell : reel->layout->transform()->children()) {
            const eng::Vec3 moved = cell->localPosition() - before[cell->gameObject()->name()];
            if (std::abs(moved.x) + std::abs(moved.y) > reel->size) continue;  // wrapped round to the far end
            EXPECT_NEAR(moved.x, c.along.x * 0.25f * reel->size, 1e-3);
            EXPECT_NEAR(moved.y, c.along.y * 0.25f * reel->size, 1e-3);
        }
        eng::destroy(reel->gameObject());
        step();
    }
}

TEST_F(IconScroll, ProgressIsThePlaceInOneStripTurn) {
    UIIconScroll* reel = makeReel(6, Showtype::SHOW_3);
    EXPECT_FLOAT_EQ(reel->MaxScrollValue(), 2.0f);
    reel->ForceSetPosition(3, 4);
    EXPECT_NEAR(reel->Progress(), 0.5f, 1e-5);
    reel->Progress(0.25f);
    EXPECT_FLOAT_EQ(reel->scrollValue, 0.5f);
    step();
    EXPECT_EQ(reel->MiddleIcon(), 1);
}

}  // namespace
