// The frame's draw list: order, opacity, clip rectangles and batching.
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Lays out small UI scenes and checks the draw list they produce as plain data, without reading
// any pixels. The scene tests place nodes, call build() and then follow batches to indices to
// vertices to learn what is drawn, in which order and under which clip. A quad is two triangles
// with six indices, so the n-th quad in drawing order starts at index 6n, counting from 0. The
// clip rounding test needs no scene and hands boxes straight to the list.
class DrawListTest : public cmtest::UiTest {
protected:
    // A list is a snapshot: after changing the scene a test must call this again, which steps once
    // more and fills a fresh list.
    DrawList build() {
        step();
        DrawList d;
        buildDrawList(d);
        return d;
    }
};

TEST_F(DrawListTest, SiblingOrderThenSurfaceOrderDecideWhatIsOnTop) {
    Surface* popup = make::surface("Popup", 10);
    Surface* hud = surface;
    // The popup's panel is created first but must be drawn last, so creation order alone cannot
    // satisfy the checks.
    box(popup->transform(), "Popup panel", {0, 0}, {10, 10})->setColor({0, 0, 1, 1});
    box(hud->transform(), "First", {0, 0}, {10, 10})->setColor({1, 0, 0, 1});
    box(hud->transform(), "Second", {0, 0}, {10, 10})->setColor({0, 1, 0, 1});
    DrawList d = build();
    // Stops here on a wrong count, because the reads below reach index 12 and need all 18.
    ASSERT_EQ(d.triangleCount(), 6u);
    // One white-texture batch; vertices in drawing order: red, green, then the popup's blue.
    EXPECT_EQ(d.batches.size(), 1u);
    EXPECT_EQ(d.vertices[d.indices[0]].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(d.vertices[d.indices[6]].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(d.vertices[d.indices[12]].color, (Color{0, 0, 1, 1}));
    // Moving a sibling to the end puts it on top.
    GameObject::find("First")->transform()->setAsLastSibling();
    // The order is now Second, First, popup, so the quad starting at index 6 turns from green to
    // red.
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
    // Two separate ways to hide: an inactive object here, a disabled component below. If either
    // were drawn the count would exceed 2.
    off->gameObject()->setActive(false);
    Picture* disabled = box(inner->transform(), "Disabled", {0, 0}, {10, 10});
    disabled->setEnabled(false);
    DrawList d = build();
    ASSERT_EQ(d.triangleCount(), 2u);
    // Both groups and the picture's own alpha multiply: 0.8 × 0.5 × 0.5 = 0.2.
    EXPECT_NEAR(d.vertices[0].color.a, 0.8f * 0.25f, 1e-5f);
    // Full transparency on the outer group must drop the triangles altogether, not emit them with
    // zero alpha.
    window->gameObject()->getComponent<OpacityGroup>()->setAlpha(0);
    EXPECT_EQ(build().triangleCount(), 0u);
}

// With anchor and pivot both at the lower left, min is the offset between the parent's and the
// node's lower-left corners, so nested positions simply add up.
RectNode* clipNode(Transform* parent, const std::string& name, Vec2 min, Vec2 size) {
    RectNode* n = make::node(parent, name);
    n->setAnchor({0, 0});
    n->setPivot({0, 0});
    n->setSize(size);
    n->setAnchoredPosition(min);
    n->gameObject()->addComponent<RectClip>();
    return n;
}

TEST_F(DrawListTest, BatchesCarryTheirNestedClipsAndTheScreenIntersected) {
    // Outer 0..100 square; inner from (50, 20), 100 × 50: together x 50..100, y 20..70.
    RectNode* outer = clipNode(root(), "Outer", {0, 0}, {100, 100});
    RectNode* inner = clipNode(outer->transform(), "Inner", {50, 20}, {100, 50});
    // On screen Cut covers x 40..240, y 10..50 and crosses the clip's edge; Inside covers 55..75,
    // 25..45; Outside starts at x 250, beyond the clip.
    box(inner->transform(), "Cut", {-10, -10}, {200, 40})->setColor(Color::red());
    box(inner->transform(), "Inside", {5, 5}, {20, 20})->setColor((Color{0, 1, 0, 1}));
    box(inner->transform(), "Outside", {200, 0}, {20, 20});
    box(root(), "Past the screen", {1000, -50}, {200, 100})->setColor((Color{0, 0, 1, 1}));
    DrawList d = build();
    // Nothing of what lies wholly outside its clip is kept; the rest keeps its whole triangles.
    ASSERT_EQ(d.triangleCount(), 6u);
    ASSERT_EQ(d.batches.size(), 2u);
    EXPECT_EQ(d.batches[0].clip, (ScissorRect{50, 20, 50, 50}));
    EXPECT_EQ(d.vertices[d.indices[0]].color, Color::red());
    float minX = 1e9f;
    // Batch 0 starts at index 0, so k indexes the list directly. The minimum is Cut's own left
    // edge, 50 - 10 = 40, although the clip starts at 50: the vertices are not trimmed, the
    // rectangle does the cutting.
    for (uint32_t k = 0; k < d.batches[0].indexCount; ++k) minX = std::min(minX, d.vertices[d.indices[k]].position.x);
    EXPECT_FLOAT_EQ(minX, 40);
    // Wholly inside its clip: drawn with the screen's rectangle, in one batch with its unclipped neighbour.
    EXPECT_EQ(d.batches[1].clip, (ScissorRect{0, 0, 1080, 1920}));
    EXPECT_EQ(d.batches[1].indexCount, 12u);
    // Clips that do not overlap keep nothing.
    clipNode(root(), "Apart", {500, 500}, {10, 10});
    // Beside covers x 520..530 and its parent Apart 500..510, so the picture fits its nearest clip
    // and is still dropped.
    RectNode* apart = clipNode(GameObject::find("Apart")->transform(), "Beside", {20, 0}, {10, 10});
    box(apart->transform(), "In neither", {0, 0}, {10, 10});
    EXPECT_EQ(build().triangleCount(), 6u);
}

TEST_F(DrawListTest, ClipRectanglesKeepThePixelsWhoseCentresAreInside) {
    DrawList d;
    d.setScreen(200, 100);
    struct Case {
        Vec2 min, max;
        ScissorRect want;
    };
    const Case cases[] = {
        {{10, 10}, {20, 30}, {10, 10, 10, 20}},
        {{10.4f, 10.6f}, {19.6f, 30.4f}, {10, 11, 10, 19}},  // rounds to the nearest pixel edge
        {{-50, -5}, {30, 500}, {0, 0, 30, 100}},             // never past the screen
        {{150, 20}, {150.2f, 40}, {150, 20, 0, 20}},         // thinner than a pixel centre: empty
    };
    for (const Case& c : cases) {
        detail::ClipBox box;
        box.active = true;
        box.min = c.min;
        box.max = c.max;
        // Edges are rounded first and the size is their difference: y 10.6..30.4 becomes 11..30, a
        // height of 19, not the 20 that rounding 19.8 would give.
        EXPECT_EQ(d.clipRect(box), c.want) << c.min.x << "," << c.min.y;
    }
    EXPECT_EQ(d.clipRect(detail::ClipBox{}), (ScissorRect{0, 0, 200, 100}));
}

TEST_F(DrawListTest, BatchesChangeOnlyWhereTheTextureChanges) {
    auto a = makeSprite(std::make_shared<Texture2D>(4, 4, "a"));
    auto b = makeSprite(std::make_shared<Texture2D>(4, 4, "b"));
    for (int i = 0; i < 3; ++i) make::picture(root(), "a" + std::to_string(i), a)->rectNode()->setSize({10, 10});
    make::picture(root(), "b", b)->rectNode()->setSize({10, 10});
    make::picture(root(), "a again", a)->rectNode()->setSize({10, 10});
    DrawList d = build();
    // The last picture shares the first batch's texture but cannot join it, since b is drawn in
    // between. The first batch holds three quads, 18 indices.
    ASSERT_EQ(d.batches.size(), 3u);
    EXPECT_EQ(d.batches[0].indexCount, 18u);
    EXPECT_EQ(d.batches[1].texture, b->texture);
}

TEST_F(DrawListTest, OverlayLayersDrawOverEverySurface) {
    box(root(), "Panel", {0, 0}, {10, 10});
    int id = addOverlayLayer(0, [](DrawList& d) {
        UiVertex v[3] = {{{0, 0}, {}, Color::red()}, {{5, 0}, {}, Color::red()}, {{0, 5}, {}, Color::red()}};
        uint32_t idx[3] = {0, 1, 2};
        // The indices count from this call's own first vertex; the list must shift them past the
        // panel's vertices, or index 6 below would lead to the panel's colour instead of red.
        d.addTriangles(nullptr, v, 3, idx, 3, {});
    });
    DrawList d = build();
    ASSERT_EQ(d.triangleCount(), 3u);
    EXPECT_EQ(d.vertices[d.indices[6]].color, Color::red());
    removeOverlayLayer(id);
    EXPECT_EQ(build().triangleCount(), 2u);
}

}  // namespace
