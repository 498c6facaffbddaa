// Draws small scenes offscreen and checks the pixels where it matters.
#include <cmath>
#include <filesystem>

#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "engine/render/text_picture.h"
#include "render_fixture.h"

using namespace eng;

namespace {

// The body goes in material slot 0 and the overlay, if given, in slot 1, drawn over the cube
// mesh's second submesh. The body is unlit, so its pixels can be compared directly with the colour
// passed in, with no light in the scene.
MeshRenderer* addCube(Vec3 at, Color body, MaterialPtr overlay = nullptr, float size = 2.0f) {
    auto* go = GameObject::create("Cube");
    go->transform()->setPosition(at);
    auto* r = go->addComponent<MeshRenderer>();
    r->mesh = meshes::cube(size);
    auto m = std::make_shared<Material>(ShaderKind::Unlit, "Body");
    m->setColor(body);
    r->setSharedMaterial(m, 0);
    if (overlay) r->setSharedMaterial(overlay, 1);
    return r;
}

// Screen points and picture pixels share a bottom-left origin, so y needs no flip. The casts cut
// off the fraction: (60.7, 100.2) reads pixel (60, 100). The point's z is ignored.
Color at(const Texture2D& t, Vec3 screen) {
    return t.getPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

// Share of pixels in a square around p that differ from c.
float differing(const Texture2D& t, Vec3 p, int half, Color c) {
    // The square has 2 * half + 1 pixels a side, so half = 12 looks at 25 x 25 = 625 pixels.
    int n = 0, d = 0;
    for (int y = static_cast<int>(p.y) - half; y <= static_cast<int>(p.y) + half; ++y)
        for (int x = static_cast<int>(p.x) - half; x <= static_cast<int>(p.x) + half; ++x, ++n) {
            Color q = t.getPixel(x, y);
            // The three channel differences are added up and alpha is left out. Being 0.05 off on
            // each channel gives 0.15 and still counts as the same; white against the green body
            // {0.1, 0.5, 0.1} gives 0.9 + 0.5 + 0.9 = 2.3 and counts as different.
            if (std::abs(q.r - c.r) + std::abs(q.g - c.g) + std::abs(q.b - c.b) > 0.3f) ++d;
        }
    return n ? static_cast<float>(d) / static_cast<float>(n) : 0;
}

}  // namespace

class SceneRenderTest : public cmtest::RenderTest {};

TEST_F(SceneRenderTest, CubeAppearsAtItsProjectedPositionOverTheClearColour) {
    Camera* cam = makeCamera({0, 0, 1, 1});
    // Off the centre on both axes, so a flipped x or y would put the cube somewhere other than the
    // projected point; in the middle a flip would not show.
    Vec3 cubeAt{2, 3, 5};
    addCube(cubeAt, {1, 0, 0, 1}, nullptr, 1.5f);
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), Screen::width());
    ASSERT_EQ(frame->height(), Screen::height());

    Vec3 p = cam->worldToScreenPoint(cubeAt);
    EXPECT_GT(p.x, Screen::width() / 2.0f);  // right of centre and above it: no axis is flipped
    EXPECT_GT(p.y, Screen::height() / 2.0f);
    EXPECT_TRUE(near(at(*frame, p), {1, 0, 0, 1})) << "at " << p.x << "," << p.y;
    // Mirror image of the cube's position and the corners show the clear colour.
    EXPECT_TRUE(near(at(*frame, {Screen::width() - p.x, Screen::height() - p.y, 0}), {0, 0, 1, 1}));
    EXPECT_TRUE(near(frame->getPixel(1, 1), {0, 0, 1, 1}));
    EXPECT_TRUE(near(frame->getPixel(Screen::width() - 2, Screen::height() - 2), {0, 0, 1, 1}));
}

TEST_F(SceneRenderTest, NumberPictureShowsOnTheFacingSideOverTheBody) {
    if (!TextPicture::available()) GTEST_SKIP() << "no system font";
    Camera* cam = makeCamera({0, 0, 0, 1});
    auto number = std::make_shared<Material>(ShaderKind::UnlitTransparent, "Number");
    number->setMainTexture(TextPicture::render("8", 96, Color::white(), {.width = 128, .height = 128}));
    addCube({0, 0, 0}, {0.1f, 0.5f, 0.1f, 1}, number, 4.0f);
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    Vec3 centre = cam->worldToScreenPoint({0, 0, -2});  // the face toward the camera
    // The face runs from -2 to 2, so -1.8 lies (2 - 1.8) / 4 = 0.05 of its width in from the edge.
    // That is about pixel 6 of the picture's 128, outside the centred digit.
    Vec3 edge = cam->worldToScreenPoint({-1.8f, -1.8f, -2});
    EXPECT_TRUE(near(at(*frame, edge), {0.1f, 0.5f, 0.1f, 1})) << "body colour near the face corner";
    // The "8" covers a good share of the face centre with white.
    float white = 1.0f - differing(*frame, centre, 12, Color::white());
    // One minus the share that differs from white is the share that is white. The lower bound
    // fails if the digit is missing, the upper one if the whole square is filled with white.
    EXPECT_GT(white, 0.1f);
    EXPECT_LT(white, 0.9f);
}

TEST_F(SceneRenderTest, WithoutTheOverlaySlotTheFaceIsPlain) {
    Camera* cam = makeCamera({0, 0, 0, 1});
    addCube({0, 0, 0}, {0.1f, 0.5f, 0.1f, 1}, nullptr, 4.0f);
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    // Exact comparison works because the share is a count divided by 625: it is 0 only when no
    // pixel differs, and one stray pixel already gives 0.0016.
    EXPECT_EQ(differing(*frame, cam->worldToScreenPoint({0, 0, -2}), 12, {0.1f, 0.5f, 0.1f, 1}), 0.0f);
}

TEST_F(SceneRenderTest, LineRendererIsDrawnAlongItsPoints) {
    Camera* cam = makeCamera({0, 0, 0, 1});
    auto* go = GameObject::create("Aim");
    auto* line = go->addComponent<LineRenderer>();
    line->setPositions({{-3, -2, 0}, {3, 2, 0}});
    line->setWidth(0.3f, 0.3f);
    line->setColors({1, 1, 0, 1}, {1, 1, 0, 1});
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    // Points near both ends and in the middle: t = 0.1 is (-2.4, -1.6, 0) and t = 0.9 is (2.4,
    // 1.6, 0). Staying inside the ends avoids sampling right on the line's border.
    for (float t : {0.1f, 0.5f, 0.9f}) {
        Vec3 p = cam->worldToScreenPoint(Vec3::lerp({-3, -2, 0}, {3, 2, 0}, t));
        EXPECT_TRUE(near(at(*frame, p), {1, 1, 0, 1})) << "t=" << t;
    }
    // Off the line: clear colour.
    EXPECT_TRUE(near(at(*frame, cam->worldToScreenPoint({-3, 2, 0})), {0, 0, 0, 1}));
}

TEST_F(SceneRenderTest, CullingMaskAndInactiveObjectsHideRenderers) {
    Camera* cam = makeCamera({0, 0, 0, 1});
    cam->cullingMask = ~(1u << 5);
    MeshRenderer* hidden = addCube({-2, 0, 0}, {1, 0, 0, 1}, nullptr, 1.5f);
    hidden->gameObject()->setLayer(5);
    MeshRenderer* off = addCube({2, 0, 0}, {0, 1, 0, 1}, nullptr, 1.5f);
    // This cube is not moved to layer 5, so its absence from the frame has to come from its object
    // being inactive.
    off->gameObject()->setActive(false);
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(at(*frame, cam->worldToScreenPoint({-2, 0, 0})), {0, 0, 0, 1}));
    EXPECT_TRUE(near(at(*frame, cam->worldToScreenPoint({2, 0, 0})), {0, 0, 0, 1}));
}

TEST_F(SceneRenderTest, LitFacesTowardTheLightAreBrighterThanFacesAway) {
    Camera* cam = makeCamera({0, 0, 0, 1});
    cam->transform()->setPosition({0, 6, -10});
    cam->transform()->lookAt({0, 0, 0});
    auto* lightGo = GameObject::create("Sun");
    lightGo->transform()->setForward({0, -1, 0});  // straight down: the top is lit
    lightGo->addComponent<Light>();
    auto* go = GameObject::create("Lit");
    auto* r = go->addComponent<MeshRenderer>();
    r->mesh = meshes::cube(3);
    r->setSharedMaterial(std::make_shared<Material>(ShaderKind::Lit));
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    Color top = at(*frame, cam->worldToScreenPoint({0, 1.5f, 0}));
    // The front face's normal (0, 0, -1) is at right angles to the light's direction (0, -1, 0):
    // their dot product is 0, so the light adds no diffuse part there and the ambient is left.
    Color front = at(*frame, cam->worldToScreenPoint({0, 0, -1.5f}));
    EXPECT_GT(top.r, front.r + 0.1f);
    EXPECT_GT(front.r, 0.2f) << "the side away from the light keeps the ambient";
}

TEST_F(SceneRenderTest, OneSidedSurfacesShowOnlyTheirFront) {
    Camera* cam = makeCamera({0, 0, 0, 1});
    auto* front = GameObject::create("Facing");
    front->transform()->setPosition({-2, 0, 0});
    auto* back = GameObject::create("Turned away");
    back->transform()->setPosition({2, 0, 0});
    // Half a turn about y leaves the quad's centre where it is and points its back at the camera.
    // Mesh, size and colour are the same as on the other quad, so only the facing can make the
    // difference.
    back->transform()->setEulerAngles({0, 180, 0});
    for (GameObject* go : {front, back}) {
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = meshes::quad(2, 2);
        auto m = std::make_shared<Material>(ShaderKind::Unlit);
        m->setColor({1, 1, 1, 1});
        r->setSharedMaterial(m);
    }
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(at(*frame, cam->worldToScreenPoint({-2, 0, 0})), Color::white()));
    EXPECT_TRUE(near(at(*frame, cam->worldToScreenPoint({2, 0, 0})), {0, 0, 0, 1}));
}

TEST_F(SceneRenderTest, CameraRendersIntoARenderTexture) {
    auto rt = std::make_shared<RenderTexture>(32, 32, 24, "rt");
    auto* go = GameObject::create("RT Camera");
    go->transform()->setPosition({0, 0, -10});
    auto* cam = go->addComponent<Camera>();
    cam->targetTexture = rt;
    cam->backgroundColor = {0, 1, 0, 1};
    addCube({0, 0, 0}, {1, 0, 1, 1}, nullptr, 2.0f);
    step();
    auto pixels = render::readPixels(*rt);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(near(pixels->getPixel(16, 16), {1, 0, 1, 1}));
    EXPECT_TRUE(near(pixels->getPixel(0, 0), {0, 1, 0, 1}));
}

TEST_F(SceneRenderTest, ScreenshotIsAReadablePngOfTheFrame) {
    makeCamera({0, 0, 1, 1});
    addCube({0, 0, 0}, {1, 0, 0, 1}, nullptr, 2.0f);
    step();
    auto path = std::filesystem::path(CM_TEST_BINARY_DIR) / "render_screenshot_test.png";
    ASSERT_TRUE(render::saveScreenshot(path.string()));
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    {
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_TRUE(f);
        // An int, because fgetc returns a byte as 0 to 255 and EOF as a negative value. Kept in a
        // char, a 0xFF byte could look like EOF and cut the file short.
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes->push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    auto back = Texture2D::fromImage(*bytes, "back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), Screen::width());
    // Same orientation after the round trip: bottom-left is clear, the centre is the cube.
    EXPECT_TRUE(near(back->getPixel(1, 1), {0, 0, 1, 1}));
    EXPECT_TRUE(near(back->getPixel(Screen::width() / 2, Screen::height() / 2), {1, 0, 0, 1}));
    std::filesystem::remove(path);
}

TEST_F(SceneRenderTest, ANewContextUploadsMeshesAndPicturesAgain) {
    if (!TextPicture::available()) GTEST_SKIP() << "no system font";
    Camera* cam = makeCamera({0, 0, 0, 1});
    auto number = std::make_shared<Material>(ShaderKind::UnlitTransparent, "Number");
    number->setMainTexture(TextPicture::render("8", 96, Color::white(), {.width = 128, .height = 128}));
    addCube({0, 0, 0}, {0.1f, 0.5f, 0.1f, 1}, number, 4.0f);
    step();
    auto first = render::captureFrame();
    // Only the GL side is torn down: the scene's objects, materials, mesh and picture live on.
    // With no step() in between, the second capture draws the same scene and has to fill the new
    // context from them.
    render::shutdown();
    ASSERT_TRUE(render::initOffscreen());
    auto second = render::captureFrame();
    ASSERT_TRUE(first && second);
    Vec3 centre = cam->worldToScreenPoint({0, 0, -2});
    EXPECT_EQ(differing(*second, centre, 12, {0.1f, 0.5f, 0.1f, 1}), differing(*first, centre, 12, {0.1f, 0.5f, 0.1f, 1}));
    // Equality alone would also hold if the digit were missing from both frames, as both shares
    // would be 0.
    EXPECT_GT(differing(*second, centre, 12, {0.1f, 0.5f, 0.1f, 1}), 0.1f);
}

// The same scene through the OpenGL ES 3.0 context and the "300 es" shaders.
class GlesRenderTest : public cmtest::RenderTest {
    // RenderTest::SetUp asks for this before the test body runs, so the API has to be chosen by an
    // override and cannot be set inside a test.
    render::OffscreenContext::Api api() const override { return render::OffscreenContext::Api::GLES; }
};

TEST_F(GlesRenderTest, CubeRendersWithTheEsShaders) {
    Camera* cam = makeCamera({0, 0, 1, 1});
    addCube({1, 1, 0}, {1, 0, 0, 1}, nullptr, 2.0f);
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(at(*frame, cam->worldToScreenPoint({1, 1, 0})), {1, 0, 0, 1}));
    EXPECT_TRUE(near(frame->getPixel(1, 1), {0, 0, 1, 1}));
}

// A plane of two triangles facing the camera, its tangent channel set per corner.
static MeshRenderer* addTangentQuad(Vec4 tangent, ShaderSourcePtr program) {
    auto* go = GameObject::create("Quad");
    go->transform()->setPosition({0, 0, 5});
    auto* r = go->addComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>("quad");
    mesh->positions = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
    mesh->tangents.assign(4, tangent);
    mesh->setIndices({0, 1, 2, 0, 2, 3});
    r->mesh = mesh;
    auto m = std::make_shared<Material>(ShaderKind::Unlit, "Own");
    // Red is what the built-in unlit program draws, so the colour on screen tells which program
    // ran.
    m->setColor({1, 0, 0, 1});
    m->setFloat("_Cull", 0);
    m->program = std::move(program);
    r->setSharedMaterial(m);
    return r;
}

TEST_F(SceneRenderTest, AProgramOfItsOwnReadsTheExtraChannelsAndABrokenOneFallsBack) {
    makeCamera({0, 0, 0, 1});
    auto own = std::make_shared<const ShaderSource>(ShaderSource{"tangent as colour", R"(
layout(location = 0) in vec3 aPos;
layout(location = 7) in vec4 aTangent;
uniform mat4 uMVP;
out vec4 vTangent;
void main() { gl_Position = uMVP * vec4(aPos, 1.0); vTangent = aTangent; }
)",
                                                                   R"(
in vec4 vTangent;
out vec4 fragColor;
void main() { fragColor = vTangent; }
)"});
    // The tangent (0, 1, 0, 1) comes out as green through the program above. Red would mean that
    // the unlit program was used instead, any other colour that the tangent channel did not
    // arrive.
    MeshRenderer* quad = addTangentQuad({0, 1, 0, 1}, own);
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    Vec3 centre{Screen::width() / 2.0f, Screen::height() / 2.0f, 0};
    EXPECT_TRUE(near(at(*frame, centre), {0, 1, 0, 1}));

    // Does not compile: logged once, drawn with the unlit program and its colour.
    log::clearCaptured();
    quad->sharedMaterial()->program = std::make_shared<const ShaderSource>(ShaderSource{"broken", "nonsense", "x"});
    // The first capture makes the build fail and the second draws again with the same material: a
    // failure that was not remembered would be logged twice. The pixel is taken from the second
    // frame.
    render::captureFrame();
    frame = render::captureFrame();
    EXPECT_TRUE(near(at(*frame, centre), {1, 0, 0, 1}));
    int reports = 0;
    for (const auto& e : log::captured()) reports += e.message.find("'broken' does not build") != std::string::npos;
    EXPECT_EQ(reports, 1);
}
