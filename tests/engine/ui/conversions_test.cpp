// Conversions between screen points, world points and rectangle points.
#include "engine/render/camera.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Points are carried between screen, scene and rectangle space and compared with values worked out
// by hand or converted back. The surface runs at half scale, so one layout unit is half a screen
// pixel and a conversion that forgets the scale is off by a factor of two. Overlay rectangles
// convert without a camera, while the board placed in the scene needs the camera that views it.
class ConversionsTest : public cmtest::UiTest {
protected:
    void SetUp() override {
        cmtest::UiTest::SetUp();
        Screen::setSize(540, 960);  // surface scale 0.5
        step();
    }
};

TEST_F(ConversionsTest, ScreenAndLocalPointsRoundTripThroughARotatedScaledRectangle) {
    RectNode* n = make::node(root(), "Wheel");
    n->setAnchor({0.25f, 0.75f});
    n->setPivot({0.2f, 0.3f});
    n->setSize({300, 200});
    n->setAnchoredPosition({40, -60});
    n->transform()->setLocalEulerAngles({0, 0, 30});
    n->transform()->setLocalScale({1.5f, 0.5f, 1});
    // Local points are measured from the pivot, so this rectangle spans -60 to 240 across and -60
    // to 140 up. The samples are the pivot, two opposite corners and an interior point.
    for (Vec2 local : {Vec2{0, 0}, Vec2{-60, -60}, Vec2{240, 140}, Vec2{100, -20}}) {
        Vec2 screen = localToScreen(*n, local);
        Vec2 back;
        ASSERT_TRUE(screenToLocalInRect(*n, screen, nullptr, back));
        EXPECT_NEAR(back.x, local.x, 1e-2f);
        EXPECT_NEAR(back.y, local.y, 1e-2f);
    }
    // The pivot sits at the anchor point moved by the anchored position, in screen pixels.
    Vec2 pivot = localToScreen(*n, {0, 0});
    // The anchored position is in layout units and is halved: 135 + 20 = 155 across and 720 - 30 =
    // 690 up.
    EXPECT_NEAR(pivot.x, 540 * 0.25f + 40 * 0.5f, 1e-3f);
    EXPECT_NEAR(pivot.y, 960 * 0.75f - 60 * 0.5f, 1e-3f);
    EXPECT_TRUE(rectContainsScreenPoint(*n, localToScreen(*n, {200, 100})));
    EXPECT_FALSE(rectContainsScreenPoint(*n, localToScreen(*n, {250, 100})));  // past the right edge (240)
}

TEST_F(ConversionsTest, AScenePointMapsIntoAWindowRectangleForFloatingLabels) {
    GameObject* camObj = GameObject::create("Main Camera");
    camObj->transform()->setPosition({0, 0, -10});
    Camera* cam = camObj->addComponent<Camera>();
    RectNode* layer = make::node(root(), "Labels");
    layer->stretchToParent();
    Vec2 local;
    ASSERT_TRUE(sceneToLocalInRect(*layer, {0, 0, 0}, *cam, local));
    EXPECT_NEAR(local.x, 0, 1e-2f);  // the screen's centre is the layer's pivot
    EXPECT_NEAR(local.y, 0, 1e-2f);
    Vec3 p{2, 1, 0};
    Vec3 s = cam->worldToScreenPoint(p);
    ASSERT_TRUE(sceneToLocalInRect(*layer, p, *cam, local));
    // Subtracting the screen centre (270, 480) and dividing by the scale turns pixels into layout
    // units from the layer's pivot.
    EXPECT_NEAR(local.x, (s.x - 270) / 0.5f, 1e-2f);
    EXPECT_NEAR(local.y, (s.y - 480) / 0.5f, 1e-2f);
    Vec3 world;
    ASSERT_TRUE(sceneToWorldInRect(*layer, p, *cam, world));
    EXPECT_NEAR(world.x, s.x, 1e-2f);  // overlay world space is screen space
    EXPECT_FALSE(sceneToLocalInRect(*layer, {0, 0, -20}, *cam, local));  // behind the camera
}

TEST_F(ConversionsTest, ACameraDrawnRectangleConvertsThroughTheCameraRay) {
    GameObject* camObj = GameObject::create("Camera");
    camObj->transform()->setPosition({0, 0, -10});
    Camera* cam = camObj->addComponent<Camera>();
    RectNode* board = GameObject::create("Board")->addComponent<RectNode>();
    board->setSize({4, 2});
    board->transform()->setPosition({0, 0, 5});
    // The board is unrotated, unscaled and centred on x = y = 0, so this world point is (1.5, 0.5)
    // in its own space.
    Vec3 s = cam->worldToScreenPoint({1.5f, 0.5f, 5});
    Vec2 local;
    ASSERT_TRUE(screenToLocalInRect(*board, {s.x, s.y}, cam, local));
    EXPECT_NEAR(local.x, 1.5f, 1e-3f);
    EXPECT_NEAR(local.y, 0.5f, 1e-3f);
    EXPECT_TRUE(rectContainsScreenPoint(*board, {s.x, s.y}, cam));
}

}  // namespace
