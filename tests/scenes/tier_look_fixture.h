// Cubes of every tier laid out on the arena of "Main" drawn offscreen at
// 540x960, frozen, lit by the game's own light; what a test reads off a cube:
// the colour of its lit top face and the screen height of its number.
#pragma once

#include <algorithm>
#include <vector>

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/level/game_root.h"
#include "cycle_windows_render_fixture.h"
#include "support/colour_difference.h"

namespace tiertest {

using eng::Color;
using eng::Vec3;

struct Face {
    Color colour;          // the lit face's own colour (median over the face)
    int labelHeight = 0;   // screen rows the number's white glyphs span
};

class TierLook : public cycletest::CycleWindowsRender {
protected:
    static constexpr int kTiers = 11;

    // The eleven tiers of `level`, one cube each, frozen on a grid in the
    // arena's middle, flat and facing the camera as cubes come to rest.
    static std::vector<BlockCtrl*> layOut(int level) {
        BlockManager* arena = BlockManager::Instance;
        std::vector<BlockCtrl*> cubes;
        if (!arena) return cubes;
        arena->ResetData();
        GameSave::Data().Level = level;
        if (GameRoot* root = eng::findObjectOfType<GameRoot>()) root->Init();
        for (int t = 0; t < kTiers; ++t) {
            eng::GameObject* go = BlockManager::TakeBlock(static_cast<PoolType>(t));
            if (!go) continue;
            auto* cube = go->getComponent<BlockCtrl>();
            go->transform()->setParent(arena->BlockContent->transform(), false);
            cube->Standing();
            go->transform()->setPosition(slot(t));
            go->transform()->setRotation(eng::Quat::identity());
            cubes.push_back(cube);
        }
        return cubes;
    }

    // Four to a row, three rows, spaced so no two touch.
    static Vec3 slot(int i) {
        return {-3.3f + 2.2f * static_cast<float>(i % 4), 0.0f, 2.4f - 2.1f * static_cast<float>(i / 4)};
    }

    static Color pixelAt(const eng::Texture2D& f, Vec3 world) {
        const Vec3 s = eng::Camera::main()->worldToScreenPoint(world);
        return f.getPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // Numbers off to read a body's colour alone (the cube's own overlay, made
    // clear), and on again.
    static void showNumbers(const std::vector<BlockCtrl*>& cubes, bool shown) {
        for (BlockCtrl* c : cubes)
            if (eng::Renderer* r = c->blockMeshRender.get())
                r->material(1)->setColor(Color{1, 1, 1, shown ? 1.0f : 0.0f});
    }

    // The face pointing most upward, sampled on a grid of points in its flat
    // middle: its colour is the median of each channel (taken with the
    // numbers off), and the rows its white glyphs span.
    static Face measure(const eng::Texture2D& f, const eng::Transform* model) {
        const Vec3 axes[3] = {model->right(), model->up(), model->forward()};
        int best = 0;
        for (int i = 1; i < 3; ++i)
            if (std::abs(axes[i].y) > std::abs(axes[best].y)) best = i;
        const Vec3 n = axes[best] * (axes[best].y > 0 ? 1.0f : -1.0f);
        const Vec3 u = axes[(best + 1) % 3], v = axes[(best + 2) % 3];
        const Vec3 centre = model->position() + n * 0.5f;
        std::vector<float> r, g, b;
        int top = -1, bottom = 1 << 20;
        constexpr int kSteps = 40;
        constexpr float kHalf = 0.36f;  // inside the bevel
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j) {
                const float a = -kHalf + 2.0f * kHalf * static_cast<float>(i) / kSteps;
                const float c = -kHalf + 2.0f * kHalf * static_cast<float>(j) / kSteps;
                const Vec3 s = eng::Camera::main()->worldToScreenPoint(centre + u * a + v * c);
                const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
                if (x < 0 || y < 0 || x >= f.width() || y >= f.height()) continue;
                const Color p = f.getPixel(x, y);
                r.push_back(p.r), g.push_back(p.g), b.push_back(p.b);
                // White glyphs: no lit body reaches this on all three channels.
                if (std::min({p.r, p.g, p.b}) > 0.85f) top = std::max(top, y), bottom = std::min(bottom, y);
            }
        Face face;
        if (r.empty()) return face;
        const auto median = [](std::vector<float>& v) {
            std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        Color m{median(r), median(g), median(b), 1.0f};
        face.colour = m;
        face.labelHeight = top >= bottom ? top - bottom + 1 : 0;
        return face;
    }
};

}  // namespace tiertest
