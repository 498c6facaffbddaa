/*
 * Drives a photo exporter that activates the children of a set in turn and writes a PNG of each
 * from a camera's render target. Each fixture test gets its own data folder with a sibling folder
 * beside it, builds a set, calls ShootPhotos and then steps frames, since the pictures are written
 * over several frames. Results are read back from disk and from the captured log. The path and
 * file name rules are also tested directly through static functions.
 */
#include "ui/general/photo_shot.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/platform/data_dir.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

namespace fs = std::filesystem;

namespace {

class PhotoShotTest : public cmtest::RuntimeTest {
protected:
    // The folder carries the running test's name, so tests do not see each other's files, and it
    // is emptied first because an earlier run may have left pictures there. "outside" lies next to
    // "data", not in it, which gives the escape tests a real place that must stay empty.
    void SetUp() override {
        RuntimeTest::SetUp();
        dir = fs::path(CM_TEST_BINARY_DIR) / "photo_shot_test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data" / "photos");
        fs::create_directories(dir / "outside");
        ASSERT_TRUE(eng::platform::setDataDir(dir / "data"));
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        // Runs after every test, whichever backend it chose, so that the next one starts without
        // an offscreen or null backend left over.
        eng::render::shutdown();
    }
    // A set of coloured quads in front of a camera that draws into a 32x32 target.
    PhotoShot* makeSet(const std::vector<std::pair<std::string, eng::Color>>& items) {
        auto* camGo = eng::GameObject::create("Photo Camera");
        camGo->transform()->setPosition({0, 0, -10});
        auto* cam = camGo->addComponent<eng::Camera>();
        cam->backgroundColor = {0, 0, 0, 1};
        set = eng::GameObject::create("Set");
        // Stays inactive until the camera, target and folder are assigned below, so the component
        // does not become active half configured.
        set->setActive(false);
        for (const auto& [name, colour] : items) {
            auto* go = eng::GameObject::create(name);
            go->transform()->setParent(set->transform(), false);
            auto* r = go->addComponent<eng::MeshRenderer>();
            r->mesh = eng::meshes::quad(4, 4);
            // One material per child; with a shared one, the last colour set would show in every
            // picture.
            auto m = std::make_shared<eng::Material>(eng::ShaderKind::Unlit);
            m->setColor(colour);
            r->setSharedMaterial(m);
        }
        auto* shot = set->addComponent<PhotoShot>();
        shot->mCamera = cam;
        shot->target = std::make_shared<eng::RenderTexture>(32, 32, 24, "photo");
        shot->exportFolder = "photos";
        set->setActive(true);
        return shot;
    }
    // Gives bare file names in a sorted set, so comparisons do not depend on the order in which
    // the directory is listed. A subfolder would be counted too.
    std::set<std::string> written() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir / "data" / "photos")) out.insert(e.path().filename().string());
        return out;
    }
    fs::path dir;
    eng::GameObject* set = nullptr;
};

TEST_F(PhotoShotTest, WritesOnePngPerChildFromTheRenderTarget) {
    std::string why;
    // Reading pixels back needs a real GL context, so a machine without one skips the test instead
    // of failing it.
    if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
    PhotoShot* shot = makeSet({{"red 1", {1, 0, 0, 1}}, {"green", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}}});
    // These hold before any shooting: activation alone shortens the names and leaves only the
    // first child visible.
    EXPECT_EQ(set->transform()->children()[0]->gameObject()->name(), "red");  // cut at the first space
    EXPECT_TRUE(set->transform()->children()[0]->gameObject()->activeSelf());
    EXPECT_FALSE(set->transform()->children()[1]->gameObject()->activeSelf());
    shot->ShootPhotos();
    shot->ShootPhotos();  // ignored while the first runs
    step(5);
    EXPECT_FALSE(shot->Shooting());
    EXPECT_EQ(written(), (std::set<std::string>{"red.png", "green.png", "blue.png"}));
    const std::pair<const char*, eng::Color> expect[] = {
        {"red.png", {1, 0, 0, 1}}, {"green.png", {0, 1, 0, 1}}, {"blue.png", {0, 0, 1, 1}}};
    for (const auto& [file, colour] : expect) {
        std::ifstream in(dir / "data" / "photos" / file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto picture = eng::Texture2D::fromImage(bytes, file);
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->width(), 32);
        // The centre of the 32x32 picture, which the quad covers. The 0.05 tolerance absorbs
        // rounding to stored colour values.
        eng::Color c = picture->getPixel(16, 16);
        EXPECT_NEAR(c.r, colour.r, 0.05) << file;
        EXPECT_NEAR(c.g, colour.g, 0.05) << file;
        EXPECT_NEAR(c.b, colour.b, 0.05) << file;
    }
    EXPECT_TRUE(eng::log::contains("ignored", eng::log::Level::Warning));
    // The last path is that of the last child, so the set was shot in child order.
    EXPECT_EQ(fs::path(shot->_LastExportPath).filename(), "blue.png");
}

TEST_F(PhotoShotTest, NamesThatComeOutAlikeGetTheirOwnFiles) {
    std::string why;
    if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
    // Both "icon" names are cut to the same word, so the second file takes a suffix rather than
    // overwriting the first. The empty name falls back to "photo_" and its index, 2.
    PhotoShot* shot = makeSet({{"icon 1", {1, 0, 0, 1}}, {"icon 2", {0, 1, 0, 1}}, {"", {0, 0, 1, 1}}});
    shot->ShootPhotos();
    step(5);
    EXPECT_EQ(written(), (std::set<std::string>{"icon.png", "icon_1.png", "photo_2.png"}));
}

TEST_F(PhotoShotTest, WithoutADrawingBackendNothingIsWritten) {
    // The null backend draws nothing, so an export would have no picture to save; the run must end
    // with an error and no file.
    eng::render::useNullBackend();
    PhotoShot* shot = makeSet({{"a", {1, 0, 0, 1}}});
    shot->ShootPhotos();
    step(3);
    EXPECT_TRUE(written().empty());
    EXPECT_TRUE(eng::log::contains("no drawing backend", eng::log::Level::Error));
}

TEST_F(PhotoShotTest, NoExportFolderLogsThatThePathIsMissing) {
    PhotoShot* shot = makeSet({{"a", {1, 0, 0, 1}}});
    shot->exportFolder.clear();
    shot->ShootPhotos();
    EXPECT_TRUE(eng::log::contains("路径不存在", eng::log::Level::Warning));
    // The second call must get as far as its own warning, so the refused first call may not leave
    // the exporter marked as busy.
    shot->exportFolder = "not_there";
    shot->ShootPhotos();
    EXPECT_TRUE(eng::log::contains("not_there不存在", eng::log::Level::Warning));
    step(2);
    EXPECT_TRUE(written().empty());
}

TEST_F(PhotoShotTest, FoldersOutsideTheDataFolderAreRefused) {
    // By its text "escape" is inside the data folder, but the link leads to "outside". Comparing
    // path strings would accept it; only resolving the link shows where it ends.
    fs::create_symlink(dir / "outside", dir / "data" / "escape");
    fs::create_directories(dir / "data" / "photos" / "nested");
    struct Case {
        std::string folder;
        bool ok;
    };
    // "photos/../../outside" starts in a valid folder and climbs out again. "escape/deeper" does
    // not exist, yet is refused as well, so a link must be followed even when the last part of the
    // path is missing.
    const Case cases[] = {
        {"photos", true},           {"photos/nested", true},     {"./photos", true},
        {"", false},                {"/tmp", false},             {"..", false},
        {"photos/../../outside", false}, {"escape", false},      {"escape/deeper", false},
    };
    for (const auto& c : cases) {
        auto got = PhotoShot::ResolveInsideDataDir(c.folder);
        EXPECT_EQ(got.has_value(), c.ok) << "'" << c.folder << "'";
    }
    PhotoShot* shot = makeSet({{"a", {1, 0, 0, 1}}});
    shot->exportFolder = "escape";
    // Drops earlier messages, so the match below can only come from this call.
    eng::log::clearCaptured();
    shot->ShootPhotos();
    EXPECT_TRUE(eng::log::contains("leads out of the data folder", eng::log::Level::Error));
    eng::Texture2D picture(2, 2);
    // Save is given paths directly, without ShootPhotos, so it has to refuse an absolute path, a
    // parent path and a linked folder by itself.
    EXPECT_FALSE(shot->Save("/tmp/x.png", picture));
    EXPECT_FALSE(shot->Save("../outside/x.png", picture));
    EXPECT_FALSE(shot->Save("escape/x.png", picture));
    EXPECT_TRUE(fs::is_empty(dir / "outside"));
    EXPECT_TRUE(shot->Save("photos/saved.png", picture));
    EXPECT_TRUE(fs::exists(dir / "data" / "photos" / "saved.png"));
}

// Unsuitable characters are dropped, not replaced, and leading dots go too: "../../etc/passwd"
// loses its slashes, then the dots in front, and leaves "etcpasswd". A dot further in stays, as in
// "x-y_z.v2". The index is used only when nothing is left. A space is merely removed here, so
// "icon 1" gives "icon1"; the cut at the first space happens when the set is activated.
TEST(PhotoShotNames, SafeFileNames) {
    struct Case {
        std::string name;
        int index;
        std::string want;
    };
    const Case cases[] = {
        {"icon", 0, "icon"},
        {"icon 1", 0, "icon1"},
        {"../../etc/passwd", 1, "etcpasswd"},
        {".hidden", 2, "hidden"},
        {"...", 3, "photo_3"},
        {"", 4, "photo_4"},
        {"a/b\\c:d*e?f", 5, "abcdef"},
        {"名字", 6, "photo_6"},
        {"x-y_z.v2", 7, "x-y_z.v2"},
        {std::string(200, 'a'), 8, std::string(PhotoShot::kMaxNameLength, 'a')},
    };
    for (const auto& c : cases) EXPECT_EQ(PhotoShot::SafeFileName(c.name, c.index), c.want) << c.name;
}

}  // namespace
