/*
 * Draws an endless reel of icons with a few cells that are moved and relabelled instead of
 * created. The whole state is scrollValue, where 1 stands for one window of visible cells;
 * onUpdate, a tween or a setter changes it, and Refresh derives the cells' positions and icons
 * from it. MiddleIcon reads the result through the same cell count as the drawing, so the two
 * agree. A reel without icons does not move.
 */
#include "ui/rewards/slots/ui_icon_scroll.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/time/time.h"
#include "engine/ui/picture.h"

namespace {

constexpr const char* kLogContext = "UIIconScroll";

// The remainder in C++ takes the sign of v: -1 with n = 9 gives -1, which becomes 8, a valid
// index.
int Wrap(long long v, int n) {
    const long long r = v % n;
    return static_cast<int>(r < 0 ? r + n : r);
}

}  // namespace

eng::Vec3 UIIconScroll::Along(DIRECTION d) const {
    switch (d) {
        case DIRECTION::UP: return {0, 1, 0};
        case DIRECTION::DOWN: return {0, -1, 0};
        case DIRECTION::LEFT: return {-1, 0, 0};
        case DIRECTION::RIGHT: break;
    }
    return {1, 0, 0};
}

long long UIIconScroll::CellsPassed(double s, int w, double& within) {
    const double x = s * w;
    const double nearest = std::round(x);
    // A float scrollValue seldom hits a whole cell exactly. If x comes out as 6.9999999 and the
    // gap is below kCellSnap, it counts as 7 with nothing left over; the floor would give 6 and
    // name the wrong middle icon.
    if (std::abs(x - nearest) < kCellSnap) {
        within = 0;
        return static_cast<long long>(nearest);
    }
    const double q = std::floor(x);
    within = x - q;
    return static_cast<long long>(q);
}

void UIIconScroll::onUpdate() {
    if (!layout || sprites.empty()) return;
    if (scrollSpeed != 0) scrollValue += scrollSpeed * static_cast<float>(eng::Time::deltaTime());
}

// After the frame's tweens have moved scrollValue, so the picture drawn is this frame's.
void UIIconScroll::onLateUpdate() { Refresh(); }

void UIIconScroll::Refresh() {
    if (!layout || sprites.empty()) return;
    const int n = static_cast<int>(sprites.size());
    const int w = VisibleCells();
    const int k = showtype == SHOWTYPE::SHOW_5 ? 2 : 1;
    double within = 0;
    const long long q = CellsPassed(std::abs(static_cast<double>(scrollValue)), w, within);
    eng::Vec3 d = Along(direction);
    // Backwards below 0; 0 itself runs forwards, so a reel at rest there
    // shows its neighbours in the order every other rest does.
    if (scrollValue < 0) d = d * -1.0f;
    // With three visible cells, k = 1, 8 icons and q = 7, this is 1: the cells take places 1, 2
    // and 0, at offsets 0, +1 and -1, and show icons 7, 6 and 0. As q grows, a cell leaving the
    // far end returns at place 0 with a new icon.
    const int qInWindow = Wrap(q, w);
    int j = 0;
    for (eng::Transform* cell : layout->transform()->children()) {
        // The cell's place in the window, counted in whole cells from its far end.
        const int place = (qInWindow + j) % w;
        cell->setLocalPosition(d * (size * static_cast<float>(place + within - k)));
        // The icon follows from the place: q on the middle line (place k), the
        // icons before it ahead. (Counting from the sibling index instead puts
        // the five-cell window's first cell five icons off.)
        const int icon = Wrap(q + k - place, n);
        eng::GameObject* go = cell->gameObject();
        const std::string name = std::to_string(icon);
        if (go->name() != name) go->setName(name);
        if (auto* picture = go->getComponent<eng::ui::Picture>()) {
            // Set only on a change, since this runs for each cell in every late update.
            if (picture->sprite() != sprites[static_cast<std::size_t>(icon)]) {
                picture->setSprite(sprites[static_cast<std::size_t>(icon)]);
                picture->setNativeSize();
            }
        }
        ++j;
    }
}

// Gives -1 without icons. Between two rests it names the last icon that reached the middle.
int UIIconScroll::MiddleIcon() const {
    if (sprites.empty()) return -1;
    double within = 0;
    const long long q = CellsPassed(std::abs(static_cast<double>(scrollValue)), VisibleCells(), within);
    return Wrap(q, static_cast<int>(sprites.size()));
}

// One full turn in units of scrollValue: 8 icons in a window of 3 cells give 2.67.
float UIIconScroll::MaxScrollValue() const {
    return static_cast<float>(static_cast<double>(sprites.size()) / VisibleCells());
}

float UIIconScroll::Progress() const {
    const double max = MaxScrollValue();
    if (max <= 0) return 0;
    double p = std::fmod(static_cast<double>(scrollValue), max) / max;
    // fmod keeps the sign, so with a turn of 2 a value of -0.5 gives -0.25, which is moved to
    // 0.75.
    if (p < 0) p += 1;
    return static_cast<float>(p);
}

void UIIconScroll::Progress(float value) { scrollValue = value * MaxScrollValue(); }

void UIIconScroll::ForceSetPosition(int itemIndex, int cycle) {
    const int n = static_cast<int>(sprites.size());
    if (n == 0) {
        eng::log::warnf(kLogContext, "{}: the reel has no icons; it stays where it is", gameObject()->name());
        return;
    }
    const double turn = static_cast<double>(n) / VisibleCells();
    // Works out as (itemIndex + cycle * n) / visible cells. Item 5 of 8 with 2 cycles and 3 cells
    // gives 7, which is 21 cells passed, and 21 mod 8 is 5 again.
    scrollValue = static_cast<float>(turn * (static_cast<double>(itemIndex) / n + cycle));
    Refresh();
}

eng::tween::Tween UIIconScroll::DoScrollTo(int itemIndex, float duration, int cycle) {
    const int n = static_cast<int>(sprites.size());
    if (n == 0) {
        eng::log::warnf(kLogContext, "{}: the reel has no icons; it does not spin", gameObject()->name());
        return {};
    }
    // The spin starts on the target icon and ends on it after `cycle` full turns, so the distance
    // does not depend on where the reel stood. Item 5 of 8 with 3 cells and 3 cycles runs from
    // 1.67 to 9.67.
    ForceSetPosition(itemIndex, 0);
    // An earlier spin has the same target; left alive, it would write scrollValue against the new
    // one.
    eng::tween::kill(gameObject());
    const double turn = static_cast<double>(n) / VisibleCells();
    const float to = static_cast<float>(turn * (static_cast<double>(itemIndex) / n + cycle));
    eng::Ref<UIIconScroll> self(this);
    return eng::tween::tweenFloat([self] { return self ? self->scrollValue : 0.0f; },
                                  [self](float v) { if (self) self->scrollValue = v; }, to, duration)
        .target(gameObject());
}

void UIIconScroll::Init(float /*speed*/, DIRECTION dir) {
    direction = dir;
    Replay();
}

// Lays the cells out without reading scrollValue: cell j lies j cells behind the origin with icon
// j. With 2 icons the third cell shows icon 0 again. If there are icons, the next Refresh places
// everything anew from scrollValue.
void UIIconScroll::Replay() {
    if (!layout) return;
    const int n = static_cast<int>(sprites.size());
    const eng::Vec3 back = Along(direction) * -1.0f;
    int j = 0;
    for (eng::Transform* cell : layout->transform()->children()) {
        cell->setLocalPosition(back * (size * static_cast<float>(j)));
        eng::GameObject* go = cell->gameObject();
        go->setName(std::to_string(j));
        if (n > 0)
            if (auto* picture = go->getComponent<eng::ui::Picture>()) {
                picture->setSprite(sprites[static_cast<std::size_t>(j % n)]);
                picture->setNativeSize();
            }
        ++j;
    }
}
