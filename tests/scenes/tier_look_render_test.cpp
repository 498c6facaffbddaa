// Tiers told apart at a glance, measured on cubes drawn with the game's own
// light at 540x960: any two tiers one level can show differ by at least 25 in
// CIEDE2000 on their lit faces, and pairs a deuteranope sees close differ in
// lightness; each number stands at least 14 px tall at the far edge of the
// zone. docs/tier_colours.png shows every tier with its distance to its
// nearest neighbour in play, as seen and as a deuteranope sees it.
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include <fmt/format.h>

#include "core/level/level_range.h"
#include "engine/render/text_picture.h"
#include "tier_look_fixture.h"

namespace {

using namespace tiertest;

constexpr double kApart = 25.0;          // CIEDE2000 between any two tiers in play
constexpr double kDeuteranClose = 20.0;  // closer than this for a deuteranope ...
constexpr double kDeuteranLightness = 10.0;  // ... and they must differ this much in L*
constexpr int kMinLabelHeight = 14;      // screen pixels at 540x960

// Published CIEDE2000 reference pairs (Sharma, Wu and Dalal 2005): the ruler itself.
TEST(ColourDifference, AgreesWithPublishedPairs) {
    struct Pair {
        cmtest::Lab p, q;
        double expected;
    };
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Pair& c : pairs) {
        EXPECT_NEAR(cmtest::deltaE2000(c.p, c.q), c.expected, 1e-4);
        EXPECT_NEAR(cmtest::deltaE2000(c.q, c.p), c.expected, 1e-4);
    }
    EXPECT_NEAR(cmtest::toLab(Color::white()).L, 100.0, 1e-3);
}

// Every ladder row, one cube each, at the far edge of the zone where a cube
// looks smallest: its body colour (numbers off) and its number's height.
struct Row {
    int row = 0;
    std::string label;
    const eng::Material* material = nullptr;
    Face face;
    std::shared_ptr<eng::Texture2D> crop;  // the cube with its number, as drawn
};

class TierColours : public TierLook {
protected:
    static constexpr int kCrop = 44;

    // The eleven rows of `level`, five cubes at a time along the far edge.
    std::vector<Row> drawWindow(int level) {
        std::vector<Row> rows;
        std::vector<BlockCtrl*> cubes = layOut(level);
        EXPECT_EQ(cubes.size(), static_cast<size_t>(kTiers));
        const int first = BlockManager::FirstTierRow(level);
        stepSeconds(0.3);  // long enough for the top label's cycle to show
        for (size_t start = 0; start < cubes.size(); start += 5) {
            for (size_t i = 0; i < cubes.size(); ++i) {
                const bool now = i >= start && i < start + 5;
                const float x = -2.2f + 1.1f * static_cast<float>(i - start);
                cubes[i]->transform()->setPosition(now ? Vec3{x, 0.0f, 5.0f} : Vec3{0.0f, -30.0f, 0.0f});
            }
            std::vector<BlockCtrl*> batch(cubes.begin() + static_cast<long>(start),
                                          cubes.begin() + static_cast<long>(std::min(cubes.size(), start + 5)));
            showNumbers(batch, false);
            step();
            auto plain = eng::render::captureFrame();
            showNumbers(batch, true);
            step();
            auto drawn = eng::render::captureFrame();
            if (!plain || !drawn) return {};
            for (BlockCtrl* c : batch) {
                Row r;
                r.row = first + static_cast<int>(c->Tier());
                r.label = c->blockNubStr;
                r.material = BlockManager::Instance->BlockMatConfig->ForRow(r.row).get();
                r.face = measure(*drawn, c->CenterModelTras->transform());
                r.face.colour = measure(*plain, c->CenterModelTras->transform()).colour;
                r.crop = cropAround(*drawn, c->CenterModelTras->transform()->position());
                rows.push_back(std::move(r));
            }
        }
        return rows;
    }

    static std::shared_ptr<eng::Texture2D> cropAround(const eng::Texture2D& f, Vec3 world) {
        const Vec3 s = eng::Camera::main()->worldToScreenPoint(world + Vec3{0.0f, 0.2f, 0.0f});
        auto out = std::make_shared<eng::Texture2D>(kCrop, kCrop);
        for (int y = 0; y < kCrop; ++y)
            for (int x = 0; x < kCrop; ++x)
                out->setPixel(x, y, f.getPixel(static_cast<int>(s.x) - kCrop / 2 + x, static_cast<int>(s.y) - kCrop / 2 + y));
        return out;
    }

    // Windows of eleven rows from row 0 to the last level's row.
    static std::vector<int> windowLevels() {
        std::vector<int> levels;
        for (int level = 10; level < LevelRange::kLastLevel; level += kTiers) levels.push_back(level);
        levels.push_back(LevelRange::kLastLevel);
        return levels;
    }

    // For each level, every pair of its eleven rows: calls fn(rowA, rowB).
    template <class Fn>
    static void forEachPairInPlay(Fn fn) {
        for (int level = LevelRange::kFirstLevel; level <= LevelRange::kLastLevel; ++level) {
            const int first = BlockManager::FirstTierRow(level);
            for (int a = first; a < first + kTiers; ++a)
                for (int b = a + 1; b < first + kTiers; ++b) fn(a, b);
        }
    }
};

TEST_F(TierColours, AnyTwoTiersInPlayDifferByAtLeast25OnTheirLitFaces) {
    build(10);
    const std::shared_ptr<BlockMat>& mats = BlockManager::Instance->BlockMatConfig;
    ASSERT_TRUE(mats && !mats->block_materials.empty());
    std::map<int, Row> byRow;
    // Enough windows to see every colour of the list drawn.
    for (int first = 0; first < static_cast<int>(mats->block_materials.size()); first += kTiers)
        for (Row& r : drawWindow(first + 10)) byRow[r.row] = std::move(r);
    std::map<const eng::Material*, Color> lit;
    for (const auto& [row, r] : byRow) lit.emplace(r.material, r.face.colour);

    double smallest = 1e9, smallestDeuteran = 1e9;
    std::string smallestPair, smallestDeuteranPair;
    std::set<std::pair<const eng::Material*, const eng::Material*>> reported;
    forEachPairInPlay([&](int a, int b) {
        const eng::Material* ma = mats->ForRow(a).get();
        const eng::Material* mb = mats->ForRow(b).get();
        ASSERT_TRUE(lit.count(ma) && lit.count(mb)) << "rows " << a << " and " << b << " were drawn";
        const double d = cmtest::deltaE2000(lit[ma], lit[mb]);
        const cmtest::Lab da = cmtest::toLab(cmtest::deuteranopia(lit[ma]));
        const cmtest::Lab db = cmtest::toLab(cmtest::deuteranopia(lit[mb]));
        const double dd = cmtest::deltaE2000(da, db);
        const std::string names = fmt::format("rows {} and {} (ladder rows mod {})", a, b, mats->block_materials.size());
        if (d < smallest) smallest = d, smallestPair = names;
        if (dd < smallestDeuteran) smallestDeuteran = dd, smallestDeuteranPair = names;
        if (!reported.insert({ma, mb}).second) return;  // each pair of colours once
        EXPECT_GE(d, kApart) << names;
        if (dd < kDeuteranClose) {
            EXPECT_GE(std::abs(da.L - db.L), kDeuteranLightness) << names << " look alike to a deuteranope";
        }
    });
    RecordProperty("smallest_delta_e", fmt::format("{:.1f} between {}", smallest, smallestPair));
    RecordProperty("smallest_deuteranope_delta_e", fmt::format("{:.1f} between {}", smallestDeuteran, smallestDeuteranPair));
    std::printf("smallest in play: %.1f, %s; for a deuteranope: %.1f, %s\n", smallest, smallestPair.c_str(),
                smallestDeuteran, smallestDeuteranPair.c_str());
}


// Copies `from` into `into` at (x, y), scaled up `scale` times, through `tone`.
template <class Tone>
void blit(eng::Texture2D& into, const eng::Texture2D& from, int x, int y, int scale, Tone tone) {
    for (int j = 0; j < from.height() * scale; ++j)
        for (int i = 0; i < from.width() * scale; ++i) {
            const Color c = from.getPixel(i / scale, j / scale);
            if (c.a <= 0.01f) continue;
            const Color base = into.getPixel(x + i, y + j);
            const Color t = tone(c);
            into.setPixel(x + i, y + j,
                          {base.r + (t.r - base.r) * c.a, base.g + (t.g - base.g) * c.a, base.b + (t.b - base.b) * c.a, 1});
        }
}

void caption(eng::Texture2D& into, const std::string& text, int x, int y, int size, Color colour) {
    eng::TexturePtr t = eng::TextPicture::render(text, size, colour, {});
    if (!t) return;
    blit(into, *t, x - t->width() / 2, y, 1, [](Color c) { return c; });
}

TEST_F(TierColours, EveryNumberStandsAtLeast14PxTallAndThePictureShowsEachTiersNearestColour) {
    build(10);
    std::map<int, Row> byRow;
    for (int level : windowLevels())
        for (Row& r : drawWindow(level)) byRow[r.row] = std::move(r);
    const int lastRow = LevelRange::kLastLevel;
    ASSERT_EQ(static_cast<int>(byRow.size()), lastRow + 1) << "every row from 0 to the last level's";
    int lowest = 1 << 20;
    for (const auto& [row, r] : byRow) {
        if (eng::TextPicture::available()) {
            EXPECT_GE(r.face.labelHeight, kMinLabelHeight) << "\"" << r.label << "\"";
        }
        lowest = std::min(lowest, r.face.labelHeight);
    }
    RecordProperty("lowest_label_px", lowest);

    // Each row's nearest neighbour in play, as seen and for a deuteranope.
    std::map<int, double> nearest, nearestDeuteran;
    forEachPairInPlay([&](int a, int b) {
        const Color ca = byRow[a].face.colour, cb = byRow[b].face.colour;
        const double d = cmtest::deltaE2000(ca, cb);
        const double dd = cmtest::deltaE2000(cmtest::deuteranopia(ca), cmtest::deuteranopia(cb));
        for (int r : {a, b}) {
            nearest[r] = nearest.count(r) ? std::min(nearest[r], d) : d;
            nearestDeuteran[r] = nearestDeuteran.count(r) ? std::min(nearestDeuteran[r], dd) : dd;
        }
    });

    // Two panels, one line of the ladder window by window.
    constexpr int kScale = 2, kTile = kCrop * kScale, kCaption = 22, kHead = 40;
    const int columns = kTiers, lines = (lastRow + 1 + kTiers - 1) / kTiers;
    const int panelHeight = kHead + lines * (kTile + kCaption);
    eng::Texture2D picture(columns * kTile, 2 * panelHeight, "tier_colours");
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, {0.97f, 0.98f, 1.0f, 1.0f});
    const Color ink{0.17f, 0.2f, 0.3f, 1.0f};
    for (int panel = 0; panel < 2; ++panel) {
        const bool deuteran = panel == 1;
        const int top = picture.height() - panel * panelHeight;  // rows count from the bottom
        caption(picture,
                deuteran ? "as a deuteranope sees them (Machado 2009, severity 1): CIEDE2000 to the nearest tier in play"
                         : "CIEDE2000 on the lit face to the nearest tier in play",
                picture.width() / 2, top - kHead + 8, 18, ink);
        for (const auto& [row, r] : byRow) {
            const int x = (row % kTiers) * kTile;
            const int y = top - kHead - (row / kTiers + 1) * (kTile + kCaption) + kCaption;
            blit(picture, *r.crop, x, y, kScale,
                 [deuteran](Color c) { return deuteran ? cmtest::deuteranopia(c) : c; });
            const double d = deuteran ? nearestDeuteran[row] : nearest[row];
            caption(picture, fmt::format("{:.0f}", d), x + kTile / 2, y - kCaption + 2, 16,
                    !deuteran && d < kApart ? Color{0.85f, 0.1f, 0.1f, 1} : ink);
        }
    }
    cmtest::keepPicture(picture, "tier_colours.png");
}

// The tier colour a tile of the strip or of the level-complete window wears:
// the median along the middle of its left frame (clear of the lock, the star
// and the goal mark).
Color tileColour(const eng::Texture2D& f, const eng::GameObject* tile) {
    const cycletest::ScreenRect r = cycletest::rectOf(tile);
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    const int x = r.x0 + w * 13 / 128;
    std::vector<float> ch[3];
    for (int y = r.y0 + h * 3 / 10; y <= r.y0 + h * 7 / 10; ++y)
        for (int dx = -1; dx <= 1; ++dx) {
            const Color c = f.getPixel(x + dx, y);
            ch[0].push_back(c.r), ch[1].push_back(c.g), ch[2].push_back(c.b);
        }
    float m[3];
    for (int k = 0; k < 3; ++k) {
        std::nth_element(ch[k].begin(), ch[k].begin() + static_cast<long>(ch[k].size() / 2), ch[k].end());
        m[k] = ch[k][ch[k].size() / 2];
    }
    return {m[0], m[1], m[2], 1.0f};
}

// Close enough to read as the same tier: well inside half the distance between two tiers.
constexpr double kSameTier = 8.0;

class TierColoursAt : public TierColours, public ::testing::WithParamInterface<int> {};

TEST_P(TierColoursAt, TheStripTheTargetAndTheLevelCompleteTileWearTheirCubesColours) {
    const int level = GetParam();
    build(level);
    std::vector<BlockCtrl*> cubes = layOut(level);
    ASSERT_EQ(cubes.size(), static_cast<size_t>(kTiers));
    stepSeconds(0.3);  // the top label's cycle runs
    GameRoot* root = eng::findObjectOfType<GameRoot>();
    ASSERT_NE(root, nullptr);
    eng::Renderer* target = root->TarGameRootModel.get();
    ASSERT_NE(target, nullptr);
    showNumbers(cubes, false);
    target->material(1)->setColor(Color{1, 1, 1, 0});
    step();
    auto f = eng::render::captureFrame();
    ASSERT_TRUE(f);
    const std::shared_ptr<BlockMat>& mats = BlockManager::Instance->BlockMatConfig;
    std::map<const eng::Material*, Color> lit;
    for (BlockCtrl* c : cubes)
        lit[mats->ForRow(BlockManager::FirstTierRow(level) + static_cast<int>(c->Tier())).get()] =
            measure(*f, c->CenterModelTras->transform()).colour;
    const auto cubeOf = [&](int row) { return lit.at(mats->ForRow(row).get()); };

    UIGameWnd* hud = UIGameWnd::Instance();
    ASSERT_NE(hud, nullptr);
    eng::Transform* strip = hud->targetIconGrid->transform();
    const int firstStripRow = level <= 4 ? level - 2 : level - 3;
    int seen = 0;
    for (int i = 0; i < strip->childCount(); ++i) {
        const eng::GameObject* icon = strip->child(i)->gameObject();
        const cycletest::ScreenRect r = cycletest::rectOf(icon);
        if (r.x0 < 0 || r.x1 > f->width()) continue;  // slid off
        ++seen;
        EXPECT_LT(cmtest::deltaE2000(tileColour(*f, icon), cubeOf(firstStripRow + i)), kSameTier)
            << "strip tile " << i << " (row " << firstStripRow + i << ")";
    }
    EXPECT_GE(seen, 3);

    // The target cube beside the arena and its plate.
    EXPECT_LT(cmtest::deltaE2000(measure(*f, target->transform()).colour, cubeOf(level)), kSameTier)
        << "the target cube";
    const eng::Transform* plate = root->targetBg->transform();
    std::vector<float> ch[3];
    for (float a = -40.0f; a <= 40.0f; a += 10.0f) {
        const float rad = (a - 90.0f) * eng::kDeg2Rad;  // the side toward the camera
        const Color c = pixelAt(*f, plate->position() + Vec3{0.8f * std::cos(rad), 0.0f, 0.8f * std::sin(rad)});
        ch[0].push_back(c.r), ch[1].push_back(c.g), ch[2].push_back(c.b);
    }
    for (auto& v : ch) std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    const Color plateColour{ch[0][ch[0].size() / 2], ch[1][ch[1].size() / 2], ch[2][ch[2].size() / 2], 1};
    EXPECT_LT(cmtest::deltaE2000(plateColour, cubeOf(level)), kSameTier) << "the target's plate";

    // The level-complete window shows the tier just reached: row Level - 1 once won.
    GameSave::Data().Level = level + 1;
    UILevelDone* done = window<UILevelDone>();
    done->Init(true);
    stepSeconds(0.8);
    auto g = eng::render::captureFrame();
    ASSERT_TRUE(g);
    const eng::GameObject* tile = named(done, "Tier");
    ASSERT_NE(tile, nullptr);
    EXPECT_LT(cmtest::deltaE2000(tileColour(*g, tile), cubeOf(level)), kSameTier) << "the level-complete tile";
}

// Level 6 (rows 3..7), 2048 as the target at level 10, and the ladder shifted at 12.
INSTANTIATE_TEST_SUITE_P(Levels, TierColoursAt, ::testing::Values(6, 10, 12));

}  // namespace
