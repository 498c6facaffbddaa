// Frame cost of 20 rolling counters (the currency bar, the HUD and a reward
// window all counting at once): every counter's text changes every frame, so
// each frame reshapes 20 labels, lays them out and builds the draw list,
// headless. The set also runs with a 200-character wrapped label whose number
// changes every frame. Goal: at most 0.2 ms a frame for the set on one core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/reset.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui.h"
#include "frame_percentiles.h"
#include "framework/widgets/ui_roll_number.h"

namespace {

using namespace eng;
using namespace eng::ui;
using VornUtils::UIRollNumber;
using VT = VornUtils::StringTool::VALUE_TYPE;

std::vector<UIRollNumber*> buildCounters() {
    resetAll();
    Screen::setSize(540, 960);
    Surface* surface = make::surface("Surface");
    std::vector<UIRollNumber*> rolls;
    const VT types[] = {VT::INTEGER, VT::THOUSAND_SEPARATOR, VT::KMBT_FIXED2, VT::FIXED_2};
    for (int i = 0; i < 20; ++i) {
        Label* label = make::label(surface->transform(), "Counter " + std::to_string(i), "0", 36);
        RectNode* n = label->rectNode();
        n->setAnchor({i % 2 == 0 ? 0.25f : 0.75f, 0.95f - 0.045f * static_cast<float>(i / 2)});
        n->setSize({420, 60});
        auto* roll = label->gameObject()->addComponent<UIRollNumber>();
        roll->valueType = types[i % 4];
        roll->formatTemplate = i % 3 == 0 ? "x{{0}}" : "{{0}}";
        roll->showPlusSymbol = i % 5 == 0;
        rolls.push_back(roll);
    }
    for (int i = 0; i < 3; ++i) runtime().frame(1.0 / 60.0);
    return rolls;
}

// A new target every half second keeps every counter rolling.
void retarget(const std::vector<UIRollNumber*>& rolls, long long frame) {
    if (frame % 30 != 0) return;
    for (size_t i = 0; i < rolls.size(); ++i)
        rolls[i]->targetValue(static_cast<float>((frame / 30 + 1) * 98765 + static_cast<long long>(i) * 1111));
}

void BM_RollingCounters(benchmark::State& state) {
    std::vector<UIRollNumber*> rolls = buildCounters();
    DrawList list;
    long long frame = 0;
    cmbench::FramePercentiles frames;
    for (auto _ : state) {
        frames.begin();
        retarget(rolls, frame);
        ++frame;
        runtime().frame(1.0 / 60.0);
        buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
        frames.end();
    }
    frames.report(state);
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_RollingCounters)->Unit(benchmark::kMicrosecond);

// The counters and a long wrapped label whose number changes every frame.
void BM_RollingCountersAndLongLabel(benchmark::State& state) {
    std::vector<UIRollNumber*> rolls = buildCounters();
    std::string text;
    while (text.size() < 190) text += "Merge the cubes to reach the target and collect your coins. ";
    Label* label = make::label(rolls[0]->transform()->parent(), "Long", text + "0", 30);
    label->rectNode()->setAnchor({0.5f, 0.2f});
    label->rectNode()->setSize({900, 400});
    label->setWrap(true);
    DrawList list;
    long long frame = 0;
    cmbench::FramePercentiles frames;
    for (auto _ : state) {
        frames.begin();
        retarget(rolls, frame);
        label->setText(text + std::to_string(1000 + frame % 9000));
        ++frame;
        runtime().frame(1.0 / 60.0);
        buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
        frames.end();
    }
    frames.report(state);
    state.counters["chars"] = static_cast<double>(decodeUtf8(label->text()).size());
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_RollingCountersAndLongLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
