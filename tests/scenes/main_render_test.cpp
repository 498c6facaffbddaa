// Renders the game scene "Main" offscreen with a fixed seed and checks the
// picture where it matters: the arena floor and the zone's edge, each cube in
// its tier's colour at its projected place with its number on the top face,
// the soft shadows under the cubes, the black cubes' dark look, the aim line
// tinted with the held cube, and the red warning while a cube lies outside
// the zone. Each test writes what it saw to main_render/<test>.png in the
// build directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/core_fixture.h"
#include "core/cubes_in_play.h"
#include "core/record/game_save.h"
#include "core/arena/put_block.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/physics_picking.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/text_picture.h"
#include "engine/scene/gameobject.h"
#include "scenes/main_look.h"
#include "scenes/main_scene.h"
#include "framework/singletons/ui_manager.h"
#include "ui/rewards/ui_game_wnd.h"
#include "support/colour_difference.h"

namespace {

using eng::Color;
using eng::Vec3;

// Colour without its brightness, so lit and shaded sides of one body compare equal.
struct Chroma {
    float r = 0, g = 0, b = 0;
};
Chroma chroma(Color c) {
    const float s = c.r + c.g + c.b;
    return s > 1e-3f ? Chroma{c.r / s, c.g / s, c.b / s} : Chroma{1.0f / 3, 1.0f / 3, 1.0f / 3};
}
float chromaDistance(Color a, Color b) {
    const Chroma p = chroma(a), q = chroma(b);
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}
float difference(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
bool nearWhite(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

struct Quad {
    eng::Vec2 p[4];
    // Inside a convex quad given in order (either winding).
    bool contains(eng::Vec2 q) const {
        int sign = 0;
        for (int i = 0; i < 4; ++i) {
            const eng::Vec2 a = p[i], b = p[(i + 1) % 4];
            const float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
            if (s == 0) continue;
            if (sign == 0) sign = s;
            else if (s != sign) return false;
        }
        return true;
    }
};

class MainRender : public coretest::CoreTest {
protected:
    static constexpr int kWidth = 360, kHeight = 640;

    void SetUp() override {
        CoreTest::SetUp();
        eng::Screen::setSize(kWidth, kHeight);
        std::string why;
        if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
        eng::random::seed(1);
        eng::render::installPhysicsPicking();
        eng::input::install();
    }
    void TearDown() override {
        CoreTest::TearDown();
        eng::render::shutdown();
    }

    // Builds "Main" at `level` with the tutorial done and plays until the
    // launcher holds its first cube.
    void build(int level = 4) {
        GameSave::Data().Level = level;
        GameSave::Data().completTutorial = true;
        cubemerge::BuildMainScene();
        for (int i = 0; i < 300 && !arena()->haveBlockInHolder; ++i) step();
        ASSERT_TRUE(arena()->haveBlockInHolder) << "the launcher never held a cube";
        step(3);  // the aim line is drawn on the next physics steps
    }

    static BlockManager* arena() { return BlockManager::Instance; }
    static eng::Camera* camera() { return eng::Camera::main(); }

    std::shared_ptr<eng::Texture2D> capture(const std::string& tag = {}) {
        auto frame = eng::render::captureFrame();
        if (frame) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const std::filesystem::path dir = std::filesystem::path(CM_TEST_BINARY_DIR) / "main_render";
            std::filesystem::create_directories(dir);
            eng::render::savePng(*frame, (dir / (std::string(info->name()) + tag + ".png")).string());
        }
        return frame;
    }

    static Color pixel(const eng::Texture2D& f, Vec3 world) {
        const Vec3 s = camera()->worldToScreenPoint(world);
        return f.getPixel(std::clamp(static_cast<int>(s.x), 0, f.width() - 1),
                          std::clamp(static_cast<int>(s.y), 0, f.height() - 1));
    }

    static std::vector<BlockCtrl*> cubesInPlay() { return coretest::CubesInPlay(); }

    // The screen pixels of the middle of the face pointing most upward (the
    // inner `share` of it, less its inner `hole` share), as seen in frame f.
    static std::vector<Color> upperFace(const eng::Texture2D& f, const BlockCtrl& cube, float share = 0.8f,
                                        float hole = 0.0f) {
        const eng::Transform* model = cube.CenterModelTras->transform();
        Vec3 axes[3] = {model->right(), model->up(), model->forward()};
        int best = 0;
        float bestDot = 0;
        for (int i = 0; i < 3; ++i)
            if (std::abs(axes[i].y) > std::abs(bestDot)) best = i, bestDot = axes[i].y;
        const Vec3 n = axes[best] * (bestDot > 0 ? 1.0f : -1.0f);
        const Vec3 u = axes[(best + 1) % 3], v = axes[(best + 2) % 3];
        const Vec3 centre = model->position() + n * 0.5f;
        const auto square = [&](float part) {
            const float h = 0.5f * part;
            const float corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
            Quad q;
            for (int i = 0; i < 4; ++i) {
                const Vec3 s = camera()->worldToScreenPoint(centre + u * corners[i][0] + v * corners[i][1]);
                q.p[i] = {s.x, s.y};
            }
            return q;
        };
        const Quad outer = square(share), inner = square(hole);
        int minX = f.width(), minY = f.height(), maxX = 0, maxY = 0;
        for (const eng::Vec2& p : outer.p) {
            minX = std::min(minX, static_cast<int>(p.x));
            maxX = std::max(maxX, static_cast<int>(p.x) + 1);
            minY = std::min(minY, static_cast<int>(p.y));
            maxY = std::max(maxY, static_cast<int>(p.y) + 1);
        }
        std::vector<Color> out;
        for (int y = std::max(0, minY); y < std::min(f.height(), maxY); ++y)
            for (int x = std::max(0, minX); x < std::min(f.width(), maxX); ++x) {
                const eng::Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                if (outer.contains(p) && !(hole > 0 && inner.contains(p))) out.push_back(f.getPixel(x, y));
            }
        return out;
    }

    static Color tierColour(const BlockCtrl& cube) {
        return arena()->BlockTypeMat.at(static_cast<size_t>(cube.Tier()))->color();
    }
};

TEST_F(MainRender, TheArenaFloorIsBrightAndItsEdgeIsDrawnAgainstTheGround) {
    build();
    // The HUD's side buttons stand over the ground beside the zone.
    if (UIGameWnd* hud = VornUtils::UIManager::Instance->GetWindow<UIGameWnd>(nullptr)) hud->gameObject()->setActive(false);
    step();
    auto f = capture();
    ASSERT_TRUE(f);
    const float r = BlockManager::kZoneRadius;
    const cubemerge::MainSceneLayout layout = cubemerge::MainSceneLayout::Load();
    const float edge = r - 0.5f * layout.zoneLineWidth;
    int edgeSeen = 0;
    // Round the zone, away from the cubes at its middle and the aim line.
    for (float deg : {30.0f, 60.0f, 120.0f, 150.0f, 210.0f, 240.0f, 300.0f, 330.0f}) {
        const float a = deg * eng::kDeg2Rad;
        const Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
        const Color inside = pixel(*f, dir * (r - 1.2f));
        const Color outside = pixel(*f, dir * (r + 1.2f));
        const Color line = pixel(*f, dir * edge);
        EXPECT_GT(luminance(inside), 0.8f) << "arena floor at " << deg << " degrees";
        EXPECT_GT(luminance(inside) - luminance(outside), 0.15f) << "the arena stands out from the ground at " << deg;
        // The edge line differs from the floor on both of its sides.
        if (difference(line, pixel(*f, dir * (r - 0.5f))) > 0.3f && difference(line, outside) > 0.2f) ++edgeSeen;
    }
    EXPECT_GE(edgeSeen, 6) << "the zone's edge shows round most of the zone";
}

TEST_F(MainRender, EachCubeShowsItsTierColourAndItsNumberWhereItIsProjected) {
    build();
    auto f = capture();
    ASSERT_TRUE(f);
    const std::vector<BlockCtrl*> cubes = cubesInPlay();
    ASSERT_EQ(cubes.size(), 3u) << "the opening layout below level 7";
    for (const BlockCtrl* cube : cubes) {
        const Vec3 at = cube->CenterModelTras->transform()->position();
        const Vec3 s = camera()->worldToScreenPoint(at);
        ASSERT_TRUE(s.x > 0 && s.x < kWidth && s.y > 0 && s.y < kHeight) << "cube on screen";
        // The number takes the face's middle (about 74 % of it high); the body
        // shows in the band round it and between the digits.
        const std::vector<Color> face = upperFace(*f, *cube, 0.7f);
        const std::vector<Color> band = upperFace(*f, *cube, 0.92f, 0.72f);
        ASSERT_GT(face.size(), 60u) << "the top face covers a fair patch of the screen";
        ASSERT_GT(band.size(), 40u);

        int body = 0, ownTier = 0;
        for (const Color& c : band) {
            // The number's white and its dark outline (under half the body's brightness) are not body.
            if (nearWhite(c) || luminance(c) < 0.6f * luminance(tierColour(*cube))) continue;
            ++body;
            // The closest of the level's eleven tier colours is this cube's own
            // (tiers of one hue differ in lightness, so the whole colour counts).
            size_t closest = 0;
            for (size_t t = 1; t < arena()->BlockTypeMat.size(); ++t)
                if (cmtest::deltaE2000(c, arena()->BlockTypeMat[t]->color()) <
                    cmtest::deltaE2000(c, arena()->BlockTypeMat[closest]->color()))
                    closest = t;
            if (closest == static_cast<size_t>(cube->Tier())) ++ownTier;
        }
        EXPECT_GT(static_cast<float>(ownTier), 0.9f * static_cast<float>(body))
            << "tier " << static_cast<int>(cube->Tier()) << " body colour";
        EXPECT_GT(static_cast<float>(body), 0.8f * static_cast<float>(band.size())) << "the body shows round the number";
        if (eng::TextPicture::available()) {
            const auto digits = static_cast<float>(std::count_if(face.begin(), face.end(), nearWhite));
            const auto n = static_cast<float>(face.size());
            EXPECT_GT(digits, 0.08f * n) << "the number of tier " << static_cast<int>(cube->Tier());
            EXPECT_LT(digits, 0.6f * n) << "the number does not wash the face out";
        }
    }
}

TEST_F(MainRender, TheTargetLabelFloatsClearOfTheTargetCube) {
    build();
    eng::GameObject* cube = eng::GameObject::find("TarGameRootModel");
    eng::GameObject* badge = eng::GameObject::find("TargetBadge");
    ASSERT_TRUE(cube && badge);
    struct Rect {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        void add(Vec3 s) {
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
    };
    // The screen boxes of the cube's corners and of the badge behind the label
    // (which faces the camera).
    Rect c, b;
    const eng::Transform* ct = cube->transform();
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f})
                c.add(camera()->worldToScreenPoint(ct->position() + ct->right() * sx + ct->up() * sy + ct->forward() * sz));
    const eng::Transform* bt = badge->transform();
    const Vec3 half = badge->getComponent<eng::MeshRenderer>()->mesh->boundsMax();
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            b.add(camera()->worldToScreenPoint(bt->position() + bt->right() * (sx * half.x) + bt->up() * (sy * half.y)));
    EXPECT_GT(b.y0, c.y1 + 2.0f) << "the badge's bottom is above the cube's top on screen";
    EXPECT_LT(b.y1, static_cast<float>(kHeight)) << "and still on screen";
    EXPECT_TRUE(b.x0 < c.x1 && b.x1 > c.x0) << "over the cube";

    // In the picture: between the two, the ground shows, neither badge nor cube
    // (the HUD, drawn over the scene, is set aside).
    if (UIGameWnd* hud = VornUtils::UIManager::Instance->GetWindow<UIGameWnd>(nullptr)) hud->gameObject()->setActive(false);
    auto f = capture();
    ASSERT_TRUE(f);
    const int x = static_cast<int>(0.25f * (b.x0 + b.x1 + c.x0 + c.x1));
    const Color gap = f->getPixel(x, static_cast<int>(0.5f * (b.y0 + c.y1)));
    const Color ground = f->getPixel(x, static_cast<int>(b.y1) + 4);
    EXPECT_LT(difference(gap, ground), 0.15f);
}

TEST_F(MainRender, TheAimLineRunsFromTheHoldPointTintedWithTheHeldCube) {
    build();
    // A cube in the launcher's path, well within the line's reach.
    const Vec3 hold = arena()->_publock->BlockSetPoint->transform()->position();
    cubesInPlay().front()->transform()->setPosition(hold + arena()->transform()->forward() * 5.0f);
    step(2);
    ASSERT_TRUE(arena()->Line->visible);
    const BlockCtrl* held = arena()->bandBlock->getComponent<BlockCtrl>();
    const Color tint = held->blockColor;
    auto with = capture("_with");
    arena()->Line->visible = false;
    auto without = capture("_without");
    arena()->Line->visible = true;
    ASSERT_TRUE(with && without);

    const Vec3 from = arena()->linpos.at(0), to = arena()->linpos.at(1);
    ASSERT_GT(Vec3::distance(from, to), 3.0f) << "the line reaches well into the arena";
    int samples = 0, tinted = 0, changed = 0;
    for (float t = 0.15f; t <= 0.95f; t += 0.02f, ++samples) {
        const Vec3 p = Vec3::lerpUnclamped(from, to, t);
        const Color a = pixel(*with, p), b = pixel(*without, p);
        if (difference(a, b) > 0.1f) ++changed;
        if (chromaDistance(a, tint) < chromaDistance(b, tint) - 0.05f) ++tinted;
    }
    EXPECT_GT(changed, samples / 3) << "dashes along the line";
    EXPECT_LT(changed, samples) << "with gaps between them";
    EXPECT_GT(tinted, samples / 3) << "in the held cube's colour";
    // Off the line, nothing changes.
    const Vec3 side = Vec3::lerpUnclamped(from, to, 0.5f) + Vec3{1.5f, 0.0f, 0.0f};
    EXPECT_EQ(pixel(*with, side), pixel(*without, side));
}

TEST_F(MainRender, ARestingCubeShadesTheFloorBesideIt) {
    build();
    eng::GameObject* shadowObject = eng::GameObject::find("ContactShadows");
    ASSERT_NE(shadowObject, nullptr);
    auto* shadows = shadowObject->getComponent<eng::Renderer>();
    auto with = capture("_with");
    shadows->visible = false;
    auto without = capture("_without");
    ASSERT_TRUE(with && without);
    for (const BlockCtrl* cube : cubesInPlay()) {
        // Just off its left or right side (one of them may be hidden behind a neighbour).
        float darkening = 0;
        for (float side : {-0.62f, 0.62f}) {
            const Vec3 beside = cube->transform()->position() + Vec3{side, 0.0f, 0.0f};
            darkening = std::max(darkening, luminance(pixel(*without, beside)) - luminance(pixel(*with, beside)));
        }
        EXPECT_GT(darkening, 0.04f) << "beside tier " << static_cast<int>(cube->Tier());
    }
    // Far from any cube the floor is untouched.
    EXPECT_EQ(pixel(*with, {3.0f, 0.0f, 3.0f}), pixel(*without, {3.0f, 0.0f, 3.0f}));
}

TEST_F(MainRender, BlackCubesAreDarkWithTheirOwnPicture) {
    build();
    BlockCtrl* cube = cubesInPlay().front();
    cube->isBlack = true;
    cube->ToyChange();
    auto f = capture();
    ASSERT_TRUE(f);
    const std::vector<Color> face = upperFace(*f, *cube);
    ASSERT_GT(face.size(), 60u);
    int dark = 0, light = 0;
    for (const Color& c : face) {
        if (luminance(c) < 0.25f) ++dark;
        if (luminance(c) > 0.6f) ++light;
    }
    const auto n = static_cast<float>(face.size());
    EXPECT_GT(static_cast<float>(dark), 0.4f * n) << "a dark body";
    EXPECT_GT(static_cast<float>(light), 0.04f * n) << "its picture shows on it";
}

TEST_F(MainRender, ACubeLyingOutsideTheZoneTurnsItsEdgeRed) {
    build();
    const float r = BlockManager::kZoneRadius;
    // On the far side from where the cube will lie: the warning goes all round.
    const Vec3 dir = Vec3{-1.0f, 0.0f, 1.0f}.normalized();
    const Vec3 onEdge = dir * (r - 0.15f), beyond = dir * (r + 0.5f);
    auto before = capture("_before");
    BlockCtrl* cube = cubesInPlay().front();
    cube->transform()->setPosition({r + 1.5f, 0.0f, 0.0f});
    cube->isFistCollision = true;  // it has landed: counted by the out-of-zone check
    step();
    auto after = capture("_after");
    ASSERT_TRUE(before && after);
    const auto redness = [](Color c) { return c.r - std::max(c.g, c.b); };
    for (const Vec3& p : {onEdge, beyond}) {
        EXPECT_LT(redness(pixel(*before, p)), 0.1f);
        EXPECT_GT(redness(pixel(*after, p)), 0.25f) << "at " << p.x << "," << p.z;
    }
}

}  // namespace
