// The look of "Main" without drawing: the contact shadows follow the cubes
// (one per cube in play, fading as a cube rises), dressing twice adds nothing,
// and a look section with bad values keeps the built-in ones and says so.
#include <gtest/gtest.h>

#include <fstream>

#include "core/core_fixture.h"
#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "scenes/main_look.h"
#include "scenes/main_look_shadows.h"
#include "scenes/main_scene.h"

namespace {

using cubemerge::look::ContactShadows;
using eng::Vec3;

// Reads the dressing back as data: corners of the shadow mesh, names counted in the runtime,
// fields of a loaded look. The shadow test builds a small scene with cubeAt and turns the mesh
// into Shadow records through shadowsOf, which asks for the mesh anew on each call, so a moved or
// deactivated cube shows in the next reading with no frame stepped. The other tests use the built
// main scene and a config file written to the fixture's data folder.
class MainLookTest : public coretest::CoreTest {};

// A cube as the shadows see it: tagged "Block", its body in "CenterModel".
eng::GameObject* cubeAt(eng::GameObject* parent, Vec3 bottom) {
    eng::GameObject* cube = eng::GameObject::create("Cube");
    cube->setTag("Block");
    cube->transform()->setParent(parent->transform(), false);
    // Set in world space after parenting, so the cube stands at this point wherever its parent is.
    // The body goes half a unit higher: a cube at y = 1 has its body at y = 1.5.
    cube->transform()->setPosition(bottom);
    eng::GameObject* model = eng::GameObject::create("CenterModel");
    model->transform()->setParent(cube->transform(), false);
    model->transform()->setLocalPosition({0.0f, 0.5f, 0.0f});
    return cube;
}

struct Shadow {
    Vec3 centre;
    float width = 0, alpha = 0;
};

// Gives an empty list when there is no mesh. The model matrix is not applied, so positions are
// compared as the mesh holds them.
std::vector<Shadow> shadowsOf(ContactShadows& shadows, const eng::Camera& cam) {
    eng::Mat4 model;
    const eng::Mesh* mesh = shadows.meshForCamera(cam, model);
    std::vector<Shadow> out;
    if (!mesh) return out;
    // Four vertices make one shadow, and the first and third are taken as opposite corners: x of
    // 0.5 and 1.5 give centre 1 and width 1.
    for (size_t q = 0; q + 3 < mesh->positions.size(); q += 4) {
        const Vec3 a = mesh->positions[q], c = mesh->positions[q + 2];
        out.push_back({(a + c) * 0.5f, c.x - a.x, mesh->colors[q].a});
    }
    return out;
}

TEST_F(MainLookTest, EachCubeInPlayCastsAShadowThatFadesAsItRises) {
    eng::runtime().beginBuild();
    auto* cam = eng::GameObject::create("Camera")->addComponent<eng::Camera>();
    eng::GameObject* content = eng::GameObject::create("BlockContent");
    eng::GameObject* resting = cubeAt(content, {1.0f, 0.0f, 2.0f});
    eng::GameObject* rising = cubeAt(content, {-2.0f, 1.0f, 0.0f});
    eng::GameObject* pooled = cubeAt(content, {0.0f, 0.0f, -3.0f});
    pooled->setActive(false);
    eng::GameObject::create("Decoration")->transform()->setParent(content->transform(), false);  // not a cube
    auto* shadows = eng::GameObject::create("Shadows")->addComponent<ContactShadows>();
    shadows->containers.emplace_back(content);
    eng::runtime().endBuild();

    std::vector<Shadow> s = shadowsOf(*shadows, *cam);
    // Stops the test on a wrong count, as s[0] and s[1] are read below. They are expected in the
    // order the cubes were added: resting, then rising.
    ASSERT_EQ(s.size(), 2u) << "the active cubes only";
    EXPECT_NEAR(s[0].centre.x, 1.0f, 0.2f);
    EXPECT_NEAR(s[0].centre.z, 2.0f, 0.2f);
    EXPECT_NEAR(s[0].centre.y, shadows->floorHeight, 1e-4f) << "on the floor";
    EXPECT_FLOAT_EQ(s[0].alpha, 1.0f);
    EXPECT_LT(s[1].alpha, s[0].alpha) << "a raised cube's shadow is fainter";
    EXPECT_LT(s[1].width, s[0].width) << "and smaller";

    rising->transform()->setPosition({-2.0f, shadows->fadeHeight + 0.1f, 0.0f});
    EXPECT_EQ(shadowsOf(*shadows, *cam).size(), 1u) << "too high to cast one";
    resting->setActive(false);
    EXPECT_TRUE(shadowsOf(*shadows, *cam).empty());
    EXPECT_EQ(shadows->shadowCount(), 0);
}

TEST_F(MainLookTest, DressingTheSceneTwiceAddsNothing) {
    GameSave::Data().completTutorial = true;
    cubemerge::BuildMainScene();  // dresses it once
    const auto count = [](std::string_view name) {
        int n = 0;
        for (const auto& o : eng::runtime().objects()) n += o->name() == name;
        return n;
    };
    // The baseline must be exactly one; otherwise a first dressing that added nothing would go
    // unnoticed once the second added its own.
    ASSERT_EQ(count(cubemerge::kLookRootName), 1);
    cubemerge::dressMainScene(cubemerge::MainSceneLayout::Load());
    EXPECT_EQ(count(cubemerge::kLookRootName), 1);
    EXPECT_EQ(count("ArenaFloor"), 1);
    EXPECT_EQ(count("TargetBadge"), 1);
}

TEST_F(MainLookTest, BadLookValuesKeepTheBuiltInOnesAndAreReported) {
    std::filesystem::create_directories(dataDir() / "config");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it. Good values sit beside bad ones to show that each is judged alone.
    std::ofstream(dataDir() / "config" / "scene_main.json") << R"({"look": {
        "arena_color": "white", "shadow_size": "big", "rim_width": 0.5,
        "pictures": {"cube_face": "../../etc/passwd", "aim_dash": "textures/other_dash"}}})";
    eng::resources::setAssetRoot(dataDir());
    const cubemerge::MainLook look = cubemerge::MainLook::Load();
    // Put back before the checks, so a failing one cannot leave the asset root on the test's
    // folder.
    eng::resources::setAssetRoot(CM_ASSET_DIR);

    const cubemerge::MainLook defaults;
    EXPECT_EQ(look.arenaColor, defaults.arenaColor);
    EXPECT_EQ(look.shadowSize, defaults.shadowSize);
    EXPECT_EQ(look.cubeFace, defaults.cubeFace) << "a path out of the assets is refused";
    EXPECT_FLOAT_EQ(look.rimWidth, 0.5f) << "good values are taken";
    EXPECT_EQ(look.aimDash, "textures/other_dash");
    for (const char* key : {"arena_color", "shadow_size", "cube_face"})
        EXPECT_TRUE(eng::log::contains(key, eng::log::Level::Warning)) << key;
}

}  // namespace
