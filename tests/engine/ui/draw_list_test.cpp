// The frame's draw list: order, opacity, clipping and batching.
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Small scenes are turned into a draw list, whose vertices, indices and batches are then
// inspected. A frame is stepped before the list is built, so changes made by a test are in place
// when it is read. A plain box gives two triangles, or six indices, which is how the tests find
// the first vertex of the second or third box. Since triangles are drawn in index order, a later
// position in the list means nearer the top.
class DrawListTest : public cmtest::UiTest {
protected:
    DrawList build() {
        step();
        DrawList d;
        buildDrawList(d);
        return d;
    }
};

TEST_F(DrawListTest, SiblingOrderThenSurfaceOrderDecideWhatIsOnTop) {
    // The popup is created and filled before the two HUD boxes, yet must be drawn last, so its
    // order of 10 decides and not the order of creation.
    Surface* popup = make::surface("Popup", 10);
    Surface* hud = surface;
    box(popup->transform(), "Popup panel", {0, 0}, {10, 10})->setColor({0, 0, 1, 1});
    box(hud->transform(), "First", {0, 0}, {10, 10})->setColor({1, 0, 0, 1});
    box(hud->transform(), "Second", {0, 0}, {10, 10})->setColor({0, 1, 0, 1});
    DrawList d = build();
    ASSERT_EQ(d.triangleCount(), 6u);
    // One white-texture batch; vertices in drawing order: red, green, then the popup's blue.
    EXPECT_EQ(d.batches.size(), 1u);
    EXPECT_EQ(d.vertices[d.indices[0]].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(d.vertices[d.indices[6]].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(d.vertices[d.indices[12]].color, (Color{0, 0, 1, 1}));
    // Moving a sibling to the end puts it on top.
    GameObject::find("First")->transform()->setAsLastSibling();
    // The HUD now draws Second and then First, so red moves to the second box's indices.
    d = build();
    EXPECT_EQ(d.vertices[d.indices[6]].color, (Color{1, 0, 0, 1}));
}

TEST_F(DrawListTest, GroupsMultiplyOpacityAndHiddenThingsAreSkipped) {
    RectNode* window = make::node(root(), "Window");
    window->stretchToParent();
    window->gameObject()->addComponent<OpacityGroup>()->setAlpha(0.5f);
    RectNode* inner = make::node(window->transform(), "Inner");
    inner->stretchToParent();
    inner->gameObject()->addComponent<OpacityGroup>()->setAlpha(0.5f);
    Picture* p = box(inner->transform(), "P", {0, 0}, {10, 10});
    p->setColor({1, 1, 1, 0.8f});
    Picture* off = box(inner->transform(), "Off", {0, 0}, {10, 10});
    off->gameObject()->setActive(false);
    Picture* disabled = box(inner->transform(), "Disabled", {0, 0}, {10, 10});
    disabled->setEnabled(false);
    DrawList d = build();
    ASSERT_EQ(d.triangleCount(), 2u);
    // Nested groups multiply: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(d.vertices[0].color.a, 0.8f * 0.25f, 1e-5f);
    window->gameObject()->getComponent<OpacityGroup>()->setAlpha(0);
    // At zero opacity the box is left out of the list and not emitted as transparent triangles.
    EXPECT_EQ(build().triangleCount(), 0u);
}

TEST_F(DrawListTest, ClipsCutGeometryAtTheirEdgesAndInterpolateTextureCoordinates) {
    RectNode* clip = make::node(root(), "Viewport");
    clip->setAnchor({0, 0});
    clip->setPivot({0, 0});
    clip->setSize({100, 100});
    clip->gameObject()->addComponent<RectClip>();
    // This box spans 50 to 150 across, and the clip ends at 100, so its right half is cut away.
    box(clip->transform(), "Half out", {50, 0}, {100, 100});
    box(clip->transform(), "All out", {300, 300}, {50, 50});
    DrawList d = build();
    float minX = 1e9f, maxX = -1e9f, maxU = 0;
    for (const UiVertex& v : d.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_NEAR(minX, 50, 1e-3f);
    EXPECT_NEAR(maxX, 100, 1e-3f);
    EXPECT_NEAR(maxU, 0.5f, 1e-3f);  // half the picture shows
    Geometry g;
    // The extremes alone would not show a hole or an overlap in the cut shape, so the triangles
    // are added up and their area compared with the visible 50 by 100 part.
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3)
        g.addTriangle(d.vertices[d.indices[i]], d.vertices[d.indices[i + 1]], d.vertices[d.indices[i + 2]]);
    EXPECT_NEAR(g.area(), 50 * 100, 0.5f);
}

TEST_F(DrawListTest, BatchesChangeOnlyWhereTheTextureChanges) {
    auto a = makeSprite(std::make_shared<Texture2D>(4, 4, "a"));
    auto b = makeSprite(std::make_shared<Texture2D>(4, 4, "b"));
    for (int i = 0; i < 3; ++i) make::picture(root(), "a" + std::to_string(i), a)->rectNode()->setSize({10, 10});
    make::picture(root(), "b", b)->rectNode()->setSize({10, 10});
    make::picture(root(), "a again", a)->rectNode()->setSize({10, 10});
    DrawList d = build();
    // The three leading pictures share one batch of 3 * 6 = 18 indices. The last one uses the same
    // texture but cannot join them, because b has to be drawn in between.
    ASSERT_EQ(d.batches.size(), 3u);
    EXPECT_EQ(d.batches[0].indexCount, 18u);
    EXPECT_EQ(d.batches[1].texture, b->texture);
}

TEST_F(DrawListTest, OverlayLayersDrawOverEverySurface) {
    box(root(), "Panel", {0, 0}, {10, 10});
    int id = addOverlayLayer(0, [](DrawList& d) {
        UiVertex v[3] = {{{0, 0}, {}, Color::red()}, {{5, 0}, {}, Color::red()}, {{0, 5}, {}, Color::red()}};
        uint32_t idx[3] = {0, 1, 2};
        d.addTriangles(nullptr, v, 3, idx, 3, {});
    });
    DrawList d = build();
    ASSERT_EQ(d.triangleCount(), 3u);
    // The panel takes indices 0 to 5, so the overlay's triangle starts at 6.
    EXPECT_EQ(d.vertices[d.indices[6]].color, Color::red());
    removeOverlayLayer(id);
    EXPECT_EQ(build().triangleCount(), 2u);
}

}  // namespace
