// A 200-character wrapped label whose number changes every frame, laid out and
// drawn each frame: with shaped runs reused (only the number's word is shaped
// again) beside shaping the whole label from scratch. English, Thai and
// Japanese texts, each in its own language.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/reset.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui.h"
#include "frame_percentiles.h"

namespace {

using namespace eng;
using namespace eng::ui;

// One case of the benchmarks: the language given to the text system and a phrase in that language
// to build the label from.
struct Sample {
    const char* language;
    const char* phrase;  // repeated to about 200 characters
};
// Indexed directly by state.range(0), so the DenseRange(0, 2) of the registrations below has to
// match these three entries; a larger argument would read past the array.
const Sample kSamples[] = {
    {"en", "Merge the cubes to reach the target and collect your coins. "},
    {"th", "รวมลูกบาศก์ให้ถึงเป้าหมายแล้วรับเหรียญของคุณ "},
    {"ja", "キューブを合体させて目標に届いたらコインを受け取ろう。"},
};

// Appends whole phrases until at least 190 decoded characters are reached. The size is taken after
// decoding because a Thai or Japanese character needs three bytes in UTF-8, so counting bytes
// would stop far too early. The 60-character English phrase gives 180 after three copies, so a
// fourth is added and the text ends at 240.
std::string longText(const Sample& s) {
    std::string t;
    while (decodeUtf8(t).size() < 190) t += s.phrase;
    return t;
}

// The long label (wrapped, as labels are) on a surface of its own, its number 0.
Label* longLabel(const std::string& text) {
    Surface* surface = make::surface("Surface");
    Label* label = make::label(surface->transform(), "Long", text + "0", 36);
    label->rectNode()->setSize({900, 1200});
    return label;
}

// Shared body of the two number-change benchmarks. The cache is reset so that runs shaped by an
// earlier case don't help this one, and one frame is stepped and drawn before the timed loop so
// that the first setup of the label stays out of the per-frame times.
void labelUpdate(benchmark::State& state, bool reuse) {
    const Sample& sample = kSamples[state.range(0)];
    resetAll();
    Screen::setSize(540, 960);
    setTextLanguage(sample.language);
    resetShapeCache();
    setShapeCacheEnabled(reuse);
    const std::string text = longText(sample);
    Label* label = longLabel(text);
    DrawList list;
    runtime().frame(1.0 / 60.0);
    buildDrawList(list);
    int n = 0;
    cmbench::FramePercentiles frames;
    for (auto _ : state) {
        frames.begin();
        // The number keeps four digits, so the text keeps its length: n = 1 gives 1001, n = 8999
        // gives 9999 and n = 9000 wraps to 1000.
        label->setText(text + std::to_string(1000 + (++n % 9000)));
        runtime().frame(1.0 / 60.0);
        buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
        frames.end();
    }
    frames.report(state);
    state.SetLabel(sample.language);
    state.counters["chars"] = static_cast<double>(decodeUtf8(label->text()).size());
    // Misses per iteration. Nothing resets the statistics after the setup frame, so its misses are
    // spread over the iterations too.
    state.counters["shaped_runs"] = benchmark::Counter(static_cast<double>(shapeCacheStats().misses),
                                                       benchmark::Counter::kAvgIterations);
    // The switch outlives this function and BM_LabelUnchanged doesn't set it, so it is turned back
    // on for whatever runs next.
    setShapeCacheEnabled(true);
}

// The frame and drawing alone: the same label, its text unchanged.
void BM_LabelUnchanged(benchmark::State& state) {
    const Sample& sample = kSamples[state.range(0)];
    resetAll();
    Screen::setSize(540, 960);
    setTextLanguage(sample.language);
    longLabel(longText(sample));
    DrawList list;
    for (auto _ : state) {
        runtime().frame(1.0 / 60.0);
        buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.SetLabel(sample.language);
}
BENCHMARK(BM_LabelUnchanged)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_LabelNumberChange_ReusedRuns(benchmark::State& state) { labelUpdate(state, true); }
void BM_LabelNumberChange_ShapedFromScratch(benchmark::State& state) { labelUpdate(state, false); }

BENCHMARK(BM_LabelNumberChange_ReusedRuns)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelNumberChange_ShapedFromScratch)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The label's update alone: new text, laid out, its geometry built.
void updateOnly(benchmark::State& state, bool reuse) {
    // The loop steps no frame and builds no draw list; asking for the preferred height after each
    // change is what puts the new text to use.
    const Sample& sample = kSamples[state.range(0)];
    resetAll();
    Screen::setSize(540, 960);
    setTextLanguage(sample.language);
    resetShapeCache();
    setShapeCacheEnabled(reuse);
    const std::string text = longText(sample);
    Label* label = longLabel(text);
    runtime().frame(1.0 / 60.0);
    int n = 0;
    for (auto _ : state) {
        label->setText(text + std::to_string(1000 + (++n % 9000)));
        benchmark::DoNotOptimize(label->preferredHeight());
    }
    state.SetLabel(sample.language);
    setShapeCacheEnabled(true);
}
void BM_LabelUpdate_ReusedRuns(benchmark::State& state) { updateOnly(state, true); }
void BM_LabelUpdate_ShapedFromScratch(benchmark::State& state) { updateOnly(state, false); }
BENCHMARK(BM_LabelUpdate_ReusedRuns)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelUpdate_ShapedFromScratch)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Layout alone, without the frame and the drawing.
void layoutOnly(benchmark::State& state, bool reuse) {
    // Needs no scene: the language goes in through the settings instead of setTextLanguage. Pixel
    // size and box repeat those of longLabel, so the figures can be set beside the label
    // benchmarks.
    const Sample& sample = kSamples[state.range(0)];
    setShapeCacheEnabled(reuse);
    TextLayoutSettings s;
    s.font = Font::system();
    s.pixelSize = 36;
    s.box = {900, 1200};
    s.language = sample.language;
    const std::string text = longText(sample);
    int n = 0;
    for (auto _ : state) {
        TextLayout l = layoutText(text + std::to_string(1000 + (++n % 9000)), s);
        benchmark::DoNotOptimize(l.glyphs.data());
    }
    setShapeCacheEnabled(true);
}
void BM_LayoutNumberChange_ReusedRuns(benchmark::State& state) { layoutOnly(state, true); }
void BM_LayoutNumberChange_ShapedFromScratch(benchmark::State& state) { layoutOnly(state, false); }
BENCHMARK(BM_LayoutNumberChange_ReusedRuns)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutNumberChange_ShapedFromScratch)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
