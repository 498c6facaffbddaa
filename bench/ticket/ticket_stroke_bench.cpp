// One scratch stroke on the shipped ticket ("ui/UITicket" at 540 x 960,
// headless): the stamp into the paint layer and the coverage update, as the
// cover's pointer handling runs them. "First" is a card's first stroke,
// "Thousandth" its last before the cap, both timed one by one inside full
// cards of 1000 strokes across the cover. Beside them, a recount of the
// whole coverage from the layer: the 100 points, and every pixel.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/base/reset.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui.h"
#include "scenes/ticket_window.h"
#include "ui/rewards/ticket/ui_ticket.h"

namespace {

struct Card {
    UITicket* ticket = nullptr;
    ScratchPainter* painter = nullptr;
};

Card build() {
    eng::resetAll();
    eng::Screen::setSize(540, 960);
    eng::ui::Surface* surface = eng::ui::make::surface("Surface");
    eng::GameObject* root = cubemerge::buildTicket();
    root->transform()->setParent(surface->transform(), false);
    root->setActive(true);
    for (int i = 0; i < 40; ++i) eng::runtime().frame(1.0 / 60);  // popped in
    Card c;
    c.ticket = root->getComponent<UITicket>();
    c.painter = c.ticket->scratchPainter.get();
    return c;
}

// The k-th stroke's place on the cover (normalised): rows swept back and forth.
eng::Vec2 strokeAt(int k) {
    const int row = (k / 40) % 25, col = k % 40;
    const float u = 0.02f + 0.96f * static_cast<float>(row % 2 ? 39 - col : col) / 39.0f;
    return {u, 0.02f + 0.96f * static_cast<float>(row) / 24.0f};
}

// One stroke as TouchProcessing runs it once the pointer is found on the cover.
void stroke(const Card& c, eng::Vec2 uv) {
    ScratchPainter* p = c.painter;
    const eng::Vec2 size = p->StratchCover->rect().size();
    p->PaintStratch(uv);
    c.ticket->CanculateIntersects(p->BrushAt({std::round(uv.x * size.x), std::round(uv.y * size.y)}));
}

void strokeNumber(benchmark::State& state, int timed) {
    Card c = build();
    for (auto _ : state) {
        c.ticket->Init();
        c.ticket->ClickGetBtn(false);
        double seconds = 0;
        for (int k = 0; k < ScratchPainter::kMaxBrushCount; ++k) {
            const auto t0 = std::chrono::steady_clock::now();
            stroke(c, strokeAt(k));
            const auto t1 = std::chrono::steady_clock::now();
            if (k == timed) seconds = std::chrono::duration<double>(t1 - t0).count();
        }
        state.SetIterationTime(seconds);
    }
}

void BM_TicketStrokeFirst(benchmark::State& state) { strokeNumber(state, 0); }
void BM_TicketStrokeThousandth(benchmark::State& state) { strokeNumber(state, ScratchPainter::kMaxBrushCount - 1); }
// Each timed stroke costs a whole card of strokes: a fixed count of cards.
BENCHMARK(BM_TicketStrokeFirst)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TicketStrokeThousandth)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

// A card with 300 strokes on it, counted again from the layer.
void BM_TicketRecountPoints(benchmark::State& state) {
    Card c = build();
    c.ticket->Init();
    c.ticket->ClickGetBtn(false);
    for (int k = 0; k < 300; ++k) stroke(c, strokeAt(k));
    TargetImage grid(c.ticket->bonus->GetTargetImage()->Rect);
    for (auto _ : state) benchmark::DoNotOptimize(grid.Recount(*c.painter->renderTexture));
}
BENCHMARK(BM_TicketRecountPoints)->Unit(benchmark::kMicrosecond);

void BM_TicketRecountPixels(benchmark::State& state) {
    Card c = build();
    c.ticket->Init();
    c.ticket->ClickGetBtn(false);
    for (int k = 0; k < 300; ++k) stroke(c, strokeAt(k));
    for (auto _ : state) benchmark::DoNotOptimize(c.painter->renderTexture->ScratchedPixels());
}
BENCHMARK(BM_TicketRecountPixels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
