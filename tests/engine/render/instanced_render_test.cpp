// Copies of one mesh are drawn together; each must still show its own colour
// and picture, and a write through material(i) must reach only its renderer.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/gl_api.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

using namespace eng;

namespace {

constexpr float kSize = 1.6f;

// A picture with a clear border and a solid centre, so the face shows the body
// round the edge and the picture's colour in the middle.
TexturePtr centrePicture(Color c) {
    auto t = std::make_shared<Texture2D>(16, 16, "centre");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
            t->setPixel(x, y, inside ? c : Color{0, 0, 0, 0});
        }
    t->apply();
    return t;
}

MaterialPtr bodyMaterial(Color c) {
    auto m = std::make_shared<Material>(ShaderKind::Unlit, "Body");
    m->setColor(c);
    return m;
}

MaterialPtr pictureMaterial(TexturePtr picture) {
    auto m = std::make_shared<Material>(ShaderKind::UnlitTransparent, "Number");
    m->setMainTexture(std::move(picture));
    return m;
}

// One copy placed by hand: where, its body colour and its picture's colour.
struct CopyLook {
    Vec3 at;
    Color body, picture;
};

struct Copy {
    MeshRenderer* renderer;
    Vec3 at;
};

// Twelve copies of one mesh on a 3 x 4 grid facing the camera.
std::vector<Copy> grid(const MeshPtr& mesh) {
    std::vector<Copy> copies;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            const Vec3 at{-2.2f + 2.2f * static_cast<float>(col), -3.3f + 2.2f * static_cast<float>(row), 0};
            auto* go = GameObject::create("Copy");
            go->transform()->setPosition(at);
            auto* r = go->addComponent<MeshRenderer>();
            r->mesh = mesh;
            copies.push_back({r, at});
        }
    return copies;
}

Color bodyColour(size_t i) {
    const float k = static_cast<float>(i) / 12.0f;
    return {0.2f + 0.6f * k, 0.8f - 0.6f * k, (i % 2) ? 0.9f : 0.1f, 1};
}

Color pictureColour(size_t i) {
    const float k = static_cast<float>(i) / 12.0f;
    return {(i % 3) ? 1.0f : 0.0f, k, 1.0f - k, 1};
}

}  // namespace

class InstancedRenderTest : public cmtest::RenderTest {
protected:
    Camera* cam = nullptr;
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        cam = makeCamera({0, 0, 0, 1});
    }
    Vec3 faceCentre(Vec3 at) const { return cam->worldToScreenPoint(at + Vec3{0, 0, -kSize / 2}); }
    Vec3 faceEdge(Vec3 at) const {
        return cam->worldToScreenPoint(at + Vec3{kSize * 0.4f, kSize * 0.4f, -kSize / 2});
    }
    static Color pixel(const Texture2D& t, Vec3 p) {
        return t.getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Every copy with its own body colour and its own picture, more pictures
    // than a texture array starts with.
    void colouredGrid() {
        copies = grid(meshes::cube(kSize));
        for (size_t i = 0; i < copies.size(); ++i)
            copies[i].renderer->setSharedMaterials(
                {bodyMaterial(bodyColour(i)), pictureMaterial(centrePicture(pictureColour(i)))});
    }

    void expectOwnLooks(const Texture2D& frame) {
        for (size_t i = 0; i < copies.size(); ++i) {
            EXPECT_TRUE(near(pixel(frame, faceEdge(copies[i].at)), bodyColour(i))) << "body of copy " << i;
            EXPECT_TRUE(near(pixel(frame, faceCentre(copies[i].at)), pictureColour(i))) << "picture of copy " << i;
        }
    }

    std::vector<Copy> copies;
};

TEST_F(InstancedRenderTest, CopiesOfOneMeshKeepTheirOwnColoursAndPicturesInTwoDraws) {
    colouredGrid();
    auto frame = render::captureFrame();  // the very first frame: every picture goes up in one pass
    ASSERT_TRUE(frame);
    expectOwnLooks(*frame);
    const render::FrameCounters& c = render::lastFrameCounters();
    EXPECT_EQ(c.drawCalls, 2) << "one draw for the bodies, one for the pictures";
    EXPECT_EQ(c.instancedDraws, 2);
    EXPECT_EQ(c.instances, 24);
}

TEST_F(InstancedRenderTest, AChangedPictureReachesItsCopyOnTheNextFrame) {
    colouredGrid();
    step();
    ASSERT_TRUE(render::captureFrame());
    const Color now{1, 1, 1, 1};
    TexturePtr picture = copies[4].renderer->sharedMaterial(1)->mainTexture();
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) picture->setPixel(x, y, now);
    picture->apply();
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(pixel(*frame, faceCentre(copies[4].at)), now));
    EXPECT_TRUE(near(pixel(*frame, faceCentre(copies[5].at)), pictureColour(5)));
}

TEST_F(InstancedRenderTest, WritingThroughMaterialChangesOnlyThatCopy) {
    copies = grid(meshes::cube(kSize));
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    MaterialPtr shared = bodyMaterial(red);
    for (const Copy& c : copies) c.renderer->setSharedMaterial(shared);
    copies[7].renderer->material(0)->setColor(blue);
    step();
    shared->setColor(green);  // reaches every copy still sharing it
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_TRUE(near(pixel(*frame, faceCentre(copies[i].at)), i == 7 ? blue : green)) << "copy " << i;
    EXPECT_EQ(render::lastFrameCounters().drawCalls, 1) << "an own material of the same kind still draws with the rest";
}

// A copy whose own material differs in more than colour and picture (what
// copies carry each) keeps a draw of its own; the rest still draw as one.
TEST_F(InstancedRenderTest, ACopyWhoseOwnMaterialChangesTheDrawStateIsDrawnApart) {
    const Color shared{0, 0.6f, 0.2f, 1}, own{1, 0, 1, 1};
    auto solid = std::make_shared<const ShaderSource>(ShaderSource{"solid", R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uMVP;
void main() { gl_Position = uMVP * vec4(aPos, 1.0); }
)",
                                                                   R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)"});
    struct Case {
        const char* what;
        std::function<void(Material&)> write;
    };
    const Case cases[] = {
        {"texture offset", [&](Material& m) { m.setColor(own), m.setMainTextureOffset({0.25f, 0}); }},
        {"a float", [&](Material& m) { m.setColor(own), m.setFloat("_Cull", 0); }},
        {"a program of its own", [&](Material& m) { m.program = solid; }},
    };
    copies = grid(meshes::cube(kSize));
    MaterialPtr body = bodyMaterial(shared);
    for (const Case& c : cases) {
        for (const Copy& k : copies) k.renderer->setSharedMaterial(body);
        c.write(*copies[7].renderer->material(0));
        step();
        auto frame = render::captureFrame();
        ASSERT_TRUE(frame) << c.what;
        for (size_t i = 0; i < copies.size(); ++i)
            EXPECT_TRUE(near(pixel(*frame, faceCentre(copies[i].at)), i == 7 ? own : shared)) << c.what << ", copy " << i;
        const render::FrameCounters& n = render::lastFrameCounters();
        EXPECT_EQ(n.drawCalls, 2) << c.what;
        EXPECT_EQ(n.instancedDraws, 1) << c.what;
        EXPECT_EQ(n.instances, 11) << c.what;
    }
}

TEST_F(InstancedRenderTest, APictureDoesNotShowThroughTheCopyInFrontOfIt) {
    const MeshPtr mesh = meshes::cube(kSize);
    const Color farBody{0, 0, 1, 1}, farPicture{1, 1, 0, 1}, nearBody{1, 0, 0, 1}, nearPicture{0, 1, 0, 1};
    // Pictures drawn as one batch take the farthest one's place in the blended
    // order; the body in front must still hide the picture behind it.
    const CopyLook looks[] = {{{0, 0, 4}, farBody, farPicture}, {{0.6f, 0, 0}, nearBody, nearPicture}};
    for (const CopyLook& s : looks) {
        auto* go = GameObject::create("Copy");
        go->transform()->setPosition(s.at);
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->setSharedMaterials({bodyMaterial(s.body), pictureMaterial(centrePicture(s.picture))});
    }
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    // The far copy's face centre lies behind the near copy's left edge.
    const Vec3 farCentre = cam->worldToScreenPoint(looks[0].at + Vec3{0, 0, -kSize / 2});
    EXPECT_TRUE(near(pixel(*frame, farCentre), nearBody));
    EXPECT_TRUE(near(pixel(*frame, faceCentre(looks[1].at)), nearPicture));
    EXPECT_EQ(render::lastFrameCounters().instancedDraws, 2);
}

// More pictures of one size than a texture array holds: past what the first
// arrays held and past the context's own limit, each copy still shows its own.
TEST_F(InstancedRenderTest, CopiesBeyondTheArrayLimitStillShowTheirOwnPictures) {
    int limit = 0;
    gl::GetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &limit);
    if (limit < 256 || limit > 4096) GTEST_SKIP() << "array layer limit " << limit;
    const MeshPtr mesh = meshes::cube(kSize);
    const Color hidden{0.5f, 0.5f, 0.5f, 1}, body{0, 0, 1, 1};
    // Out of view and farthest: their pictures take the layers first.
    for (int i = 0; i < limit - 1; ++i) {
        auto* go = GameObject::create("Away");
        go->transform()->setPosition({500, 0, 0});
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->setSharedMaterials({bodyMaterial(body), pictureMaterial(centrePicture(hidden))});
    }
    // The last layer there is, then one picture more than the array holds.
    const CopyLook shown[] = {{{-1.2f, 0, 0}, body, {1, 0, 0, 1}}, {{1.2f, 0, -1}, body, {0, 1, 0, 1}}};
    for (const CopyLook& s : shown) {
        auto* go = GameObject::create("Shown");
        go->transform()->setPosition(s.at);
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->setSharedMaterials({bodyMaterial(s.body), pictureMaterial(centrePicture(s.picture))});
    }
    for (int frame = 0; frame < 2; ++frame) {  // the first frame fills the arrays, the second reuses them
        step();
        auto shot = render::captureFrame();
        ASSERT_TRUE(shot);
        for (const CopyLook& s : shown) {
            EXPECT_TRUE(near(pixel(*shot, faceCentre(s.at)), s.picture)) << "frame " << frame;
            EXPECT_TRUE(near(pixel(*shot, faceEdge(s.at)), s.body)) << "frame " << frame;
        }
    }
}

// The same copies through the OpenGL ES 3.0 context and the "300 es" shaders.
class InstancedGlesRenderTest : public InstancedRenderTest {
    render::OffscreenContext::Api api() const override { return render::OffscreenContext::Api::GLES; }
};

TEST_F(InstancedGlesRenderTest, CopiesKeepTheirOwnColoursAndPictures) {
    colouredGrid();
    step();
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    expectOwnLooks(*frame);
    EXPECT_EQ(render::lastFrameCounters().instancedDraws, 2);
}
