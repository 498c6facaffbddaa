// The money tower beside the arena, drawn offscreen at 540x960 once it has
// landed: every money model of both stacks shows gold where it is projected,
// beside the arena and not over it. The picture goes to docs/money_tower.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/record/game_save.h"
#include "core/tower/money_tower_ctrl.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/runtime.h"
#include "offscreen_main_fixture.h"
#include "scenes/main_scene.h"

namespace {

class MoneyTowerRender : public scenetest::OffscreenMainTest {};

bool gold(eng::Color c) { return c.r > 0.55f && c.g > 0.35f && c.b < 0.5f && c.r > c.b + 0.3f; }

TEST_F(MoneyTowerRender, EveryModelOfBothStacksShowsGoldBesideTheArena) {
    GameSave::Data().Level = 6;
    GameSave::Data().completTutorial = true;
    cubemerge::BuildMainScene();
    stepSeconds(3.0);  // the tower has landed and its landing puff has gone
    auto* tower = eng::findObjectOfType<MoneyTowerCtrl>();
    ASSERT_TRUE(tower);
    ASSERT_TRUE(tower->moneyPar_0 && tower->moneyPar_1);
    eng::render::renderFrame();
    auto frame = capture("money_tower.png");
    ASSERT_TRUE(frame);

    const eng::Vec3 arenaCentre = eng::Camera::main()->worldToScreenPoint({0, 0, 0});
    int models = 0;
    std::vector<eng::Vec3> placed;
    for (eng::GameObject* stack : {tower->moneyPar_0.get(), tower->moneyPar_1.get()}) {
        for (eng::Transform* m : stack->transform()->children()) {
            ++models;
            placed.push_back(m->position());
            // The middle of the model's side, which nothing else of the scene covers.
            const eng::Vec3 s = eng::Camera::main()->worldToScreenPoint(m->position() + eng::Vec3{0, 0.15f, 0});
            const int x = std::clamp(static_cast<int>(s.x), 0, frame->width() - 1);
            const int y = std::clamp(static_cast<int>(s.y), 0, frame->height() - 1);
            const eng::Color c = frame->getPixel(x, y);
            EXPECT_TRUE(gold(c)) << m->gameObject()->name() << " at " << x << "," << y << ": " << c.r << " " << c.g
                                 << " " << c.b;
            EXPECT_GT(s.x, arenaCentre.x + 150) << "the tower stands right of the arena";
        }
    }
    // Laid out as stacks, not heaped at their feet: each model in its own place, five layers high.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_GT((placed[i] - placed[j]).magnitude(), 0.1f) << i << " and " << j << " overlap";
    const auto top = std::max_element(placed.begin(), placed.end(), [](eng::Vec3 a, eng::Vec3 b) { return a.y < b.y; });
    ASSERT_NE(top, placed.end());
    EXPECT_GT(top->y - tower->transform()->position().y, 1.0f);
    EXPECT_EQ(models, 31);  // the scene asks for 30: an even count puts one more on the second stack
}

}  // namespace
