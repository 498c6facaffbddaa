// The shader outline of a label: the grown triangles and their channels, the
// material kept across disable and enable, and the drawn ring around glyphs.
#include <cmath>

#include "engine/render/render_system.h"
#include "engine/ui/font.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_fixture.h"
#include "ui/general/text_outline.h"

using namespace eng;
using namespace eng::ui;
using Game::TextOutline;

namespace {

// A visual of hand-made triangles, so the rewrite can be checked corner by corner.
class Triangles : public Visual {
public:
    std::string typeName() const override { return "Triangles"; }
    // Filled by a test before the geometry is first asked for.
    Geometry source;

protected:
    // Copies, so an effect that rewrites the triangles works on the copy and the source keeps the
    // test's numbers.
    void build(Geometry& g, const BuildContext&) override { g = source; }
};

class TextOutlineTest : public cmtest::UiTest {};

// Corners move outward from the quad's middle: x from 10..110 to 8..112 with distance 2, y from
// 20..70 to 17..73 with distance 3. The UVs must move in proportion, or the glyph's picture would
// be stretched over the larger triangle.
TEST_F(TextOutlineTest, EachTriangleGrowsByTheDistanceAndCarriesItsBoxDistanceAndColour) {
    GameObject* go = GameObject::create("Glyph");
    go->transform()->setParent(root(), false);
    auto* v = go->addComponent<Triangles>();
    // One glyph quad 100 × 50 with UVs 0.2..0.4 × 0.5..0.6 (shared corners, as labels make them).
    v->source.addQuad({10, 20}, {110, 70}, {0.2f, 0.5f}, {0.4f, 0.6f}, Color::white());
    auto* outline = go->addComponent<TextOutline>();
    outline->OutlineColor = {0, 1, 0, 1};
    outline->OutlineDistance = {2, 3};
    const Geometry& g = v->geometry(1.0f);
    // The quad's four shared corners become six, as the extra channels describe the triangle a
    // corner belongs to.
    ASSERT_EQ(g.vertices.size(), 6u);  // each triangle its own three corners
    ASSERT_TRUE(g.hasExtras());
    // UV per unit of length, 0.002 on both axes. Two units sideways move U by 0.004, to 0.196 and
    // 0.404; three units upward or downward move V by 0.006, to 0.494 and 0.606.
    const float perU = 0.2f / 100, perV = 0.1f / 50;
    for (size_t i = 0; i < g.vertices.size(); ++i) {
        const UiVertex& p = g.vertices[i];
        // 60 and 45 are the quad's centre, so the grown corners can be told apart without relying
        // on their order.
        bool right = p.position.x > 60, top = p.position.y > 45;
        EXPECT_FLOAT_EQ(p.position.x, right ? 112 : 8);
        EXPECT_FLOAT_EQ(p.position.y, top ? 73 : 17);
        EXPECT_NEAR(p.uv.x, right ? 0.4f + 2 * perU : 0.2f - 2 * perU, 1e-6f);
        EXPECT_NEAR(p.uv.y, top ? 0.6f + 3 * perV : 0.5f - 3 * perV, 1e-6f);
        const UiVertexExtra& e = g.extras[i];
        // uv1 and uv2 hold the lowest and highest UV before growing, which is where the glyph's
        // own area ends. Either half of a quad spans the full range, so its two triangles carry
        // the same pair.
        EXPECT_EQ(e.uv1, (Vec2{0.2f, 0.5f}));
        EXPECT_EQ(e.uv2, (Vec2{0.4f, 0.6f}));
        EXPECT_EQ(e.uv3, (Vec2{2, 3}));
        EXPECT_EQ(e.tangent, (Vec4{0, 1, 0, 1}));
    }
}

// The UV step is a UV difference divided by a length. The line has 0 / 0 on its vertical axis and
// the point has it on both, and one NaN would spread into the corner's coordinates.
TEST_F(TextOutlineTest, ATriangleWithoutWidthOrHeightGetsNoStepRatherThanNaN) {
    GameObject* go = GameObject::create("Flat");
    go->transform()->setParent(root(), false);
    auto* v = go->addComponent<Triangles>();
    // A line of zero height and a point: both would divide by zero.
    v->source.addTriangle({{0, 5}, {0.1f, 0.3f}, Color::white()}, {{10, 5}, {0.3f, 0.3f}, Color::white()},
                          {{5, 5}, {0.2f, 0.3f}, Color::white()});
    v->source.addTriangle({{1, 1}, {0.5f, 0.5f}, Color::white()}, {{1, 1}, {0.5f, 0.5f}, Color::white()},
                          {{1, 1}, {0.5f, 0.5f}, Color::white()});
    go->addComponent<TextOutline>();
    const Geometry& g = v->geometry(1.0f);
    ASSERT_EQ(g.vertices.size(), 6u);
    for (const UiVertex& p : g.vertices) {
        EXPECT_TRUE(std::isfinite(p.uv.x) && std::isfinite(p.uv.y)) << p.uv.x << "," << p.uv.y;
        EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
    }
    EXPECT_FLOAT_EQ(g.vertices[0].uv.y, 0.3f);  // no height: V stays put
    // Vertex 3 is the first corner of the second triangle, the point.
    EXPECT_FLOAT_EQ(g.vertices[3].uv.x, 0.5f);
}

TEST_F(TextOutlineTest, StartSwitchesOnTheRootSurfacesChannelsAndDisablingKeepsTheMaterial) {
    Label* label = make::label(root(), "Caption", "Go", 40);
    auto* outline = label->gameObject()->addComponent<TextOutline>();
    // Runs the component's start, which is what switches the channels on.
    step();
    EXPECT_EQ(surface->additionalShaderChannels, ShaderChannel::TexCoord1 | ShaderChannel::TexCoord2 |
                                                     ShaderChannel::TexCoord3 | ShaderChannel::Tangent);
    // An assertion, since the rest of the test relies on a material being in place.
    ASSERT_EQ(label->material(), TextOutline::outlineMaterial());
    // A material of the template's own survives a disable and enable.
    auto mine = TextOutline::outlineMaterial()->clone();
    // A clone is a different object from the shared material, so the last check can tell "put
    // back" from "set to the default again".
    label->setMaterial(mine);
    outline->setEnabled(false);
    // Disabling takes the material off the label, so it draws plainly, and parks it in mCachedMat;
    // enabling hands the same object back.
    EXPECT_EQ(label->material(), nullptr);
    EXPECT_EQ(outline->mCachedMat, mine);
    outline->setEnabled(true);
    EXPECT_EQ(label->material(), mine);
}

TEST_F(TextOutlineTest, DrawListCarriesTheChannelsOnlyWhereTheSurfaceLetsThemThrough) {
    GameObject* go = GameObject::create("Glyph");
    go->transform()->setParent(root(), false);
    auto* v = go->addComponent<Triangles>();
    v->source.addQuad({10, 20}, {110, 70}, {0.2f, 0.5f}, {0.4f, 0.6f}, Color::white());
    auto* outline = go->addComponent<TextOutline>();
    outline->OutlineColor = {1, 0, 0, 1};
    // The surface's channels are switched on at the component's start, so a draw list built before
    // this step would not show them.
    step();
    DrawList d;
    buildDrawList(d);
    // Extras run parallel to the vertices; one index must serve for both.
    ASSERT_EQ(d.extras.size(), d.vertices.size());
    EXPECT_EQ(d.extras[0].tangent, (Vec4{1, 0, 0, 1}));
    EXPECT_EQ(d.batches[0].material, TextOutline::outlineMaterial());
    // A field changed later reaches the next frame's triangles.
    outline->OutlineColor = {0, 0, 1, 0.5f};
    // The changed colour lives in the vertices, so the triangles have to be rebuilt before the
    // next list can carry it.
    step();
    buildDrawList(d);
    EXPECT_EQ(d.extras[0].tangent, (Vec4{0, 0, 1, 0.5f}));
    // Leaves out TexCoord3 and Tangent. No step follows, so the filtering is seen to happen while
    // the list is built: uv1 still comes through and the tangent is zero.
    surface->additionalShaderChannels = ShaderChannel::TexCoord1 | ShaderChannel::TexCoord2;
    buildDrawList(d);
    EXPECT_EQ(d.extras[0].uv1, (Vec2{0.2f, 0.5f}));
    EXPECT_EQ(d.extras[0].tangent, (Vec4{}));
}

// Desktop OpenGL and OpenGL ES 3.0 (the outline program must build on both).
class TextOutlineRenderTest : public cmtest::UiTest,
                              public ::testing::WithParamInterface<render::OffscreenContext::Api> {
protected:
    void SetUp() override {
        cmtest::UiTest::SetUp();
        if (!Font::system()) GTEST_SKIP() << "no system font";
        std::string why;
        if (!render::initOffscreen(&why, GetParam())) GTEST_SKIP() << "no GL context: " << why;
        Screen::setSize(400, 200);
        // Keeps sizes in pixels, so the outline distance can be compared with distances in the
        // captured frame.
        surface->scaleMode = ScaleMode::ConstantPixelSize;
    }
    // The scene is released before the renderer shuts down, so the next API in the suite starts
    // with its own context.
    void TearDown() override {
        cmtest::UiTest::TearDown();
        render::shutdown();
    }
    // Pixels of the frame that are mostly the outline's green.
    static int greenPixels(const Texture2D& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                Color c = t.getPixel(x, y);
                // White also has a high green value; the limits on red and blue keep the glyphs
                // out. An edge pixel of (0.2, 0.6, 0.2) counts, a paler (0.5, 1, 0.5) does not.
                if (c.g > 0.5f && c.r < 0.3f && c.b < 0.3f) ++n;
            }
        return n;
    }
    static int whitePixels(const Texture2D& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                Color c = t.getPixel(x, y);
                if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++n;
            }
        return n;
    }
    Label* caption() {
        Label* l = make::label(root(), "Caption", "HELLO", 80, Color::white());
        // Slightly smaller than the 400 × 200 screen, leaving room for the outline.
        l->rectNode()->setSize({380, 160});
        return l;
    }
};

TEST_P(TextOutlineRenderTest, OutlineColouredPixelsRingTheGlyphsOnlyWithTheEffect) {
    Label* label = caption();
    step(2);
    auto plain = render::captureFrame();
    ASSERT_TRUE(plain);
    // Without this, a caption that failed to draw would also give zero green pixels and pass the
    // next check.
    ASSERT_GT(whitePixels(*plain), 500) << "the caption draws";
    // The zero baseline means green found later can only come from the outline.
    EXPECT_EQ(greenPixels(*plain), 0);

    auto* outline = label->gameObject()->addComponent<TextOutline>();
    outline->OutlineColor = {0, 1, 0, 1};
    outline->OutlineDistance = {3, 3};
    step(2);
    auto outlined = render::captureFrame();
    ASSERT_TRUE(outlined);
    int ring = greenPixels(*outlined);
    EXPECT_GT(ring, 400) << "an outline around five glyphs";
    // The glyphs themselves still show their own colour.
    EXPECT_GT(whitePixels(*outlined), whitePixels(*plain) / 2);
    // Every green pixel lies next to the caption's own coverage, within the distance.
    for (int y = 0; y < outlined->height(); ++y)
        for (int x = 0; x < outlined->width(); ++x) {
            Color c = outlined->getPixel(x, y);
            // The same limits as in greenPixels, so the pixels walked here are the ones counted in
            // the ring.
            if (!(c.g > 0.5f && c.r < 0.3f && c.b < 0.3f)) continue;
            bool nearGlyph = false;
            // The distance of 3 plus 2 pixels for soft edges. Both loops stop at the first glyph
            // pixel found.
            for (int dy = -5; dy <= 5 && !nearGlyph; ++dy)
                for (int dx = -5; dx <= 5 && !nearGlyph; ++dx) {
                    // Near the frame's edge the search reads the border pixel again instead of
                    // going outside.
                    int px = std::clamp(x + dx, 0, plain->width() - 1), py = std::clamp(y + dy, 0, plain->height() - 1);
                    // The frame without the outline shows where the glyphs are, and the caption is
                    // white, so red alone tells its coverage. This works because the label does
                    // not move between the two captures.
                    nearGlyph = plain->getPixel(px, py).r > 0.3f;
                }
            // Stops at the first stray pixel instead of reporting a long run of them.
            ASSERT_TRUE(nearGlyph) << "outline pixel " << x << "," << y << " far from any glyph";
        }

    // Switched off, the label is back to its plain look.
    outline->setEnabled(false);
    step(2);
    auto off = render::captureFrame();
    EXPECT_EQ(greenPixels(*off), 0);
}

// Runs the test once for each API. A context that can't be made skips only its own run.
INSTANTIATE_TEST_SUITE_P(Apis, TextOutlineRenderTest,
                         ::testing::Values(render::OffscreenContext::Api::DesktopGL, render::OffscreenContext::Api::GLES),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names.
                             return info.param == render::OffscreenContext::Api::GLES ? "GlEs" : "DesktopGl";
                         });

}  // namespace
