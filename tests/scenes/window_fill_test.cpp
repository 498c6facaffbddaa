// Windows of the real game scene as the game setup wires them: a window copied
// from a template under the window surface fills the surface whatever the
// screen, and a point of the 3D scene lands on the surface where the camera
// shows it.
#include <string>

#include "core/core_fixture.h"
#include "core/record/game_save.h"
#include "engine/app/options.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"
#include "engine/ui/rect_node.h"
#include "framework/singletons/ui_manager.h"
#include "scenes/game_setup.h"
#include "scenes/main_scene.h"

namespace {

struct UIFillProbeWnd : eng::Component {
    std::string typeName() const override { return "UIFillProbeWnd"; }
};

// A window authored as designers do: stretched anchors, but offsets left from
// editing at another size, and its root off the origin.
std::shared_ptr<eng::Template> probeTemplate() {
    return eng::templates::add("ui/UIFillProbeWnd", [] {
        eng::GameObject* root = eng::GameObject::create("UIFillProbeWnd");
        auto* rect = root->addComponent<eng::ui::RectNode>();
        rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->setOffsetMin({40.0f, 120.0f});
        rect->setOffsetMax({-60.0f, -200.0f});
        root->transform()->setLocalPosition({15.0f, -30.0f, 0.0f});
        root->addComponent<UIFillProbeWnd>();
        return root;
    });
}

struct ScreenCase {
    int width, height;
};

class WindowFill : public coretest::CoreTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        eng::Screen::setSize(GetParam().width, GetParam().height);
        cubemerge::setupGame(eng::AppOptions{});
        GameSave::Data().completTutorial = true;
        cubemerge::BuildMainScene();
        step();
    }
    void TearDown() override {
        eng::templates::clear();
        CoreTest::TearDown();
    }
    static eng::ui::RectNode* surfaceRect() {
        return VornUtils::UIManager::Instance->canvasRectTransform->getComponent<eng::ui::RectNode>();
    }
};

TEST_P(WindowFill, ACopiedWindowCoversTheWholeSurface) {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    ASSERT_NE(ui, nullptr);
    UIFillProbeWnd* wnd = ui->GetWindow<UIFillProbeWnd>(probeTemplate());
    ASSERT_NE(wnd, nullptr);
    step();

    auto* rect = wnd->gameObject()->getComponent<eng::ui::RectNode>();
    EXPECT_EQ(rect->offsetMin(), (eng::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(rect->offsetMax(), (eng::Vec2{0.0f, 0.0f}));
    const auto window = rect->worldCorners();
    const auto surface = surfaceRect()->worldCorners();
    for (size_t i = 0; i < window.size(); ++i) {
        EXPECT_NEAR(window[i].x, surface[i].x, 0.5f) << "corner " << i;
        EXPECT_NEAR(window[i].y, surface[i].y, 0.5f) << "corner " << i;
    }
    // The surface itself spans the screen: the window covers every pixel.
    EXPECT_NEAR(surface[0].x, 0.0f, 0.5f);
    EXPECT_NEAR(surface[0].y, 0.0f, 0.5f);
    EXPECT_NEAR(surface[2].x, static_cast<float>(GetParam().width), 0.5f);
    EXPECT_NEAR(surface[2].y, static_cast<float>(GetParam().height), 0.5f);
}

TEST_P(WindowFill, AScenePointLandsOnTheSurfaceWhereTheCameraShowsIt) {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    ASSERT_NE(ui, nullptr);
    const eng::Vec3 arenaCentre{0.0f, 0.0f, 0.0f};
    const eng::Vec3 screen = eng::Camera::main()->worldToScreenPoint(arenaCentre);
    const eng::Vec2 onSurface = ui->WorldToUgui(arenaCentre);
    EXPECT_NEAR(onSurface.x, screen.x, 0.5f);
    EXPECT_NEAR(onSurface.y, screen.y, 0.5f);
    const eng::ui::Rect r = surfaceRect()->rect();
    const eng::Vec3 local = surfaceRect()->transform()->inverseTransformPoint({onSurface.x, onSurface.y, 0.0f});
    EXPECT_TRUE(r.contains({local.x, local.y})) << "outside the surface: " << local.x << ", " << local.y;
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFill, ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{540, 960}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
