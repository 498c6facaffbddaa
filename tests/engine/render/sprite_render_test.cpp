// A sprite renderer draws its picture (or a rectangle of a sheet) as a quad
// facing the camera, sized by pixels per unit, centred on its object.
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

using namespace eng;

namespace {

// 4 x 2 pixels: the left half red, the right half green.
TexturePtr halves() {
    auto t = std::make_shared<Texture2D>(4, 2, "Halves");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t->setPixel(x, y, x < 2 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    t->apply();
    return t;
}

Color at(const Texture2D& frame, const Camera* cam, Vec3 world) {
    const Vec3 p = cam->worldToScreenPoint(world);
    return frame.getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

class SpriteRender : public cmtest::RenderTest {};

TEST_F(SpriteRender, TheWholePictureOrASheetRectangleShowsAtItsSize) {
    Camera* cam = makeCamera({0, 0, 1, 1});
    GameObject* go = GameObject::create("Sign");
    go->transform()->setPosition({1, 0, 0});
    auto* sprite = go->addComponent<SpriteRenderer>();
    sprite->setSprite({.texture = halves(), .pixelsPerUnit = 1});
    EXPECT_EQ(sprite->size(), (Vec2{4, 2}));
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(at(*frame, cam, {0, 0, 0}), {1, 0, 0, 1}));     // left half
    EXPECT_TRUE(near(at(*frame, cam, {2, 0, 0}), {0, 1, 0, 1}));     // right half
    EXPECT_TRUE(near(at(*frame, cam, {1, 1.5f, 0}), {0, 0, 1, 1}));  // above it: nothing
    EXPECT_TRUE(near(at(*frame, cam, {3.5f, 0, 0}), {0, 0, 1, 1}));

    // The sheet's right half only, at two pixels a unit: one unit square.
    sprite->setSprite({.texture = sprite->sprite().texture, .x = 2, .y = 0, .width = 2, .height = 2, .pixelsPerUnit = 2});
    EXPECT_EQ(sprite->size(), (Vec2{1, 1}));
    step();
    frame = render::captureFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(at(*frame, cam, {0.7f, 0, 0}), {0, 1, 0, 1}));
    EXPECT_TRUE(near(at(*frame, cam, {1.3f, 0.3f, 0}), {0, 1, 0, 1}));
    EXPECT_TRUE(near(at(*frame, cam, {0, 0, 0}), {0, 0, 1, 1}));

    // No picture: nothing drawn.
    sprite->setSprite({});
    step();
    frame = render::captureFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(at(*frame, cam, {1, 0, 0}), {0, 0, 1, 1}));
}

}  // namespace
