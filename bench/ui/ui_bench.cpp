// Frame cost of the interface on a busy screen of 300 widgets (buttons with
// captions, labels, sliced panels and filled bars): layout, pointer events and
// building the draw list, headless. "Static" moves only the pointer; "Animated"
// also moves 30 widgets, refills 20 bars and changes a counter's text every
// frame, as a reward window does while it counts up. "Masked" puts the rows
// in a clipping viewport with a clip per row (a scroll list), so the edge
// widgets are cut.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/reset.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui.h"

namespace {

using namespace eng;
using namespace eng::ui;

// Handles to the widgets that the animated benchmark changes. The pointers are borrowed from the
// scene, so they must not be used after the next resetAll.
struct Screen300 {
    std::vector<RectNode*> moving;
    std::vector<Picture*> bars;
    Label* counter = nullptr;
};

// Builds the screen from an empty scene, so each benchmark starts from the same state whatever ran
// before it. With masked set, the rows hang under a clipped viewport instead of directly under the
// surface; everything else is the same, which keeps the two variants comparable.
Screen300 buildScreen(bool masked = false) {
    resetAll();
    Screen::setSize(540, 960);
    Screen300 s;
    Surface* surface = make::surface("Surface");
    SpritePtr panel = loadSprite("ui/panel");
    SpritePtr button = loadSprite("ui/button_green");
    SpritePtr barBg = loadSprite("ui/bar_bg");
    SpritePtr barFill = loadSprite("ui/bar_fill");
    SpritePtr coin = loadSprite("ui/coin");
    int widgets = 0;
    Transform* rowsParent = surface->transform();
    if (masked) {
        RectNode* viewport = make::node(surface->transform(), "Viewport");
        viewport->stretchToParent();
        // The offsets inset the stretched viewport from its parent by 40 at the sides and 300 at
        // the top and bottom, so rows get cut at its edges.
        viewport->setOffsetMin({40, 300});
        viewport->setOffsetMax({-40, -300});
        viewport->gameObject()->addComponent<RectClip>();
        rowsParent = viewport->transform();
    }
    // 30 rows of 10: button, label, panel, label, bar, button, label, coin, button, bar.
    for (int row = 0; row < 30; ++row) {
        RectNode* line = make::node(rowsParent, "Row " + std::to_string(row));
        line->setAnchors({0, 1}, {1, 1});
        line->setPivot({0.5f, 1});
        line->setSizeOffset({0, 60});
        // Rows are 60 high and 62 apart, leaving a gap of 2. Row 0 sits at -20 and row 29 at -20 -
        // 29 * 62 = -1818.
        line->setAnchoredPosition({0, -20.0f - row * 62.0f});
        if (masked) line->gameObject()->addComponent<RectClip>();
        for (int col = 0; col < 10; ++col, ++widgets) {
            std::string name = "W" + std::to_string(widgets);
            RectNode* n = nullptr;
            switch (col) {
                case 0:
                case 5:
                case 8: {
                    PushButton* b = make::button(line->transform(), name, "Tap " + std::to_string(col), button);
                    n = b->gameObject()->getComponent<RectNode>();
                    break;
                }
                case 1:
                case 3:
                case 6: {
                    Label* l = make::label(line->transform(), name, "Label " + std::to_string(widgets), 28);
                    n = l->rectNode();
                    // Keeps the first label made, the one in row 0, column 1.
                    if (!s.counter) s.counter = l;
                    break;
                }
                case 2: n = make::picture(line->transform(), name, panel)->rectNode(); break;
                case 7: n = make::picture(line->transform(), name, coin)->rectNode(); break;
                // Columns 4 and 9. A bar is a background with a stretched fill as its child, but
                // it counts as one widget and only the background is placed below. Two bars a row
                // make 60 in all.
                default: {
                    Picture* bg = make::picture(line->transform(), name, barBg);
                    Picture* fill = make::picture(bg->transform(), "Fill", barFill);
                    fill->rectNode()->stretchToParent();
                    fill->setMode(PictureMode::Filled);
                    fill->setFillMethod(FillMethod::Horizontal);
                    fill->setFillAmount(0.5f);
                    s.bars.push_back(fill);
                    n = bg->rectNode();
                    break;
                }
            }
            // Centres each widget in its tenth of the row: column 0 is anchored at 0.05 and column
            // 9 at 0.95.
            n->setAnchor({col / 10.0f + 0.05f, 0.5f});
            n->setSize({100, 56});
            // Takes rows 0, 10 and 20 whole, which gives the 30 moving widgets.
            if (row % 10 == 0) s.moving.push_back(n);
        }
    }
    // Settle: layout, geometry and glyphs made once.
    for (int i = 0; i < 3; ++i) runtime().frame(1.0 / 60.0);
    return s;
}

// Walks the pointer along a repeatable path that stays on the 540 by 960 screen: x runs within 40
// to 499 and y within 100 to 859. Frame 0 gives (40, 100) and frame 1 gives (47, 113).
void pointerStep(int frame) {
    float x = static_cast<float>(40 + (frame * 7) % 460), y = static_cast<float>(100 + (frame * 13) % 760);
    input::injectMouseMove({x, y});
}

void BM_InterfaceFrame_Static(benchmark::State& state) {
    buildScreen();
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        pointerStep(frame++);
        runtime().frame(1.0 / 60.0);
        buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Read after the loop, so both counters describe the last list built.
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_InterfaceFrame_Static)->Unit(benchmark::kMicrosecond);

void BM_InterfaceFrame_Animated(benchmark::State& state) {
    Screen300 s = buildScreen();
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        pointerStep(frame);
        // Runs from 0 to 59/60 and then jumps back to 0, once every 60 frames. It drives both the
        // widgets' offset, up to just under 20, and the fill of the bars.
        float t = static_cast<float>(frame % 60) / 60.0f;
        for (RectNode* n : s.moving) n->setAnchoredPosition({t * 20, 0});
        // Bars were collected row by row, two to a row, so the first 20 are those of rows 0 to 9.
        for (size_t i = 0; i < 20 && i < s.bars.size(); ++i) s.bars[i]->setFillAmount(t);
        s.counter->setText(std::to_string(1000 + frame));
        ++frame;
        runtime().frame(1.0 / 60.0);
        buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_InterfaceFrame_Animated)->Unit(benchmark::kMicrosecond);

// The pieces on their own.
void BM_BuildDrawList(benchmark::State& state) {
    // No frame is stepped and nothing changes in the loop, so this times list building over a
    // screen that buildScreen has already settled.
    buildScreen();
    DrawList list;
    for (auto _ : state) {
        buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList_Masked(benchmark::State& state) {
    buildScreen(true);
    DrawList list;
    for (auto _ : state) {
        buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_BuildDrawList_Masked)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
    buildScreen();
    int frame = 0;
    for (auto _ : state) {
        // Follows the same path as pointerStep but calls the raycast directly, without injecting
        // input or stepping a frame.
        auto hits = raycastAll({static_cast<float>(40 + (frame * 7) % 460), static_cast<float>(100 + (frame * 13) % 760)});
        ++frame;
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

void BM_FullRelayout(benchmark::State& state) {
    buildScreen();
    int frame = 0;
    for (auto _ : state) {
        // A resize lays out every rectangle again.
        Screen::setSize(540 + (frame++ % 2) * 60, 960);
        // Called directly so that no frame work is timed. The width alternates between 540 and
        // 600, so each pass after the first finds a size different from the one before.
        layoutIfNeeded();
    }
}
BENCHMARK(BM_FullRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
