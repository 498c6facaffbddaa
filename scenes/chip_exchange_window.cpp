// The prize chip exchange window: the sign-in days, the prizes, the free
// chips and the tasks, top to bottom.
#include "scenes/chip_exchange_window.h"

#include <string>

#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "engine/ui/push_button.h"
#include "framework/widgets/ui_switch_child.h"
#include "scenes/localised_label.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/redeem/chip_tables.h"
#include "ui/redeem/ui_chip_exchange_wnd.h"

namespace cubemerge {
namespace {

using namespace parts;
namespace L = chip_exchange_layout;

// Serves both the prize grid and the day icons, and every index below it needs a "ui/prize_<n>"
// sprite.
constexpr int kPrizes = 9;
const Color kEntryBg{1, 0.96f, 0.86f, 1};
const Color kSection{0.45f, 0.30f, 0.10f, 1};

// Returns a temporary string: the c_str() taken from it below is valid until the end of that call,
// so it must not be stored.
std::string prizeSprite(int prize) { return "ui/prize_" + std::to_string(prize); }

// A bare container with no layout of its own, stretched over the whole content. Entries place
// themselves in panel coordinates, and the grids overlap without affecting each other.
eng::ui::RectNode* grid(Transform* c, const char* name) {
    eng::ui::RectNode* g = make::node(c, name);
    g->stretchToParent();
    return g;
}

void caption(Transform* c, const char* name, const char* key, float y) {
    text(c, name, key, 44, kSection, {0.5f, 0.5f}, {0, y}, L::kCaptionSize)->setFontStyle(eng::ui::FontStyle::Bold);
}

// Child 0 the icon selector (prizes 0..8, then the claimed mark), 1 the day, 2 the amount.
void dayEntry(Transform* g, int d) {
    // The day indexes the gift table directly and unchecked, so d must stay below the table's
    // length.
    const chips::GiftPiece gift = chips::kGiftPieces[static_cast<std::size_t>(d)];
    // The offset of -3 steps centres seven days: day 0 is at -420, day 3 at 0 and day 6 at 420.
    // Another cycle length needs another offset.
    eng::ui::Picture* entry = image(g, "Day" + std::to_string(d), "ui/panel_inner",
                                    {0.5f, 0.5f}, {-3 * L::kDayStep + L::kDayStep * static_cast<float>(d), L::kDaysY},
                                    L::kDaySize, kEntryBg);
    eng::ui::RectNode* icon = make::node(entry->transform(), "Icon");
    place(icon, {0.5f, 0.5f}, {0, 4}, {84, 84});
    // Pictures are added in prize order so that the child index equals the prize number. The
    // claimed mark must come last, at index 9.
    for (int p = 0; p < kPrizes; ++p)
        image(icon->transform(), "Prize" + std::to_string(p), prizeSprite(p).c_str(), {0.5f, 0.5f}, {0, 0}, {84, 84});
    image(icon->transform(), "Claimed", "ui/icon_check", {0.5f, 0.5f}, {0, 0}, {76, 76}, kGreen);
    // Added once the children exist, then set to the day's prize, so the entry starts in its
    // unclaimed look.
    icon->gameObject()->addComponent<VornUtils::UISwitchChild>()->index(gift.prize);
    text(entry->transform(), "DayText", std::to_string(d + 1), 34, kInk, {0.5f, 0.5f}, {0, 64}, {110, 40})
        ->setFontStyle(eng::ui::FontStyle::Bold);
    text(entry->transform(), "Amount", std::to_string(gift.amount), 32, kInk, {0.5f, 0.5f}, {0, -64}, {110, 38});
}

// Child 0 the picture, 1 the name, 2 the progress (fill and count).
void prizeEntry(Transform* g, int p) {
    // The integer division and remainder are done before the cast. Prize 7 gives column 0 and row
    // 2, so x = 0 and y = 420 - 2 * 148 = 124.
    const float x = L::kPrizeColumnStep * static_cast<float>(p % 3 - 1);
    const float y = L::kPrizesTopY - L::kPrizeRowStep * static_cast<float>(p / 3);
    eng::ui::Picture* entry =
        image(g, "Prize" + std::to_string(p), "ui/panel_inner", {0.5f, 0.5f}, {x, y}, L::kPrizeSize, kEntryBg);
    Transform* e = entry->transform();
    image(e, "Picture", prizeSprite(p).c_str(), {0.5f, 0.5f}, {-106, 0}, {96, 96})->setPreserveAspect(true);
    text(e, "Name", "", 28, kInk, {0.5f, 0.5f}, {50, 30}, {200, 44})->setFontStyle(eng::ui::FontStyle::Bold);
    eng::ui::Picture* bar = image(e, "Progress", "ui/bar_bg", {0.5f, 0.5f}, {50, -28}, {200, 40});
    // Fill and count are siblings here, fill first and count over it. Both hold empty progress
    // until the window writes real values.
    eng::ui::Picture* fill = image(bar->transform(), "Fill", "ui/bar_fill", {0.5f, 0.5f}, {0, 0}, {200, 40});
    fill->setMode(eng::ui::PictureMode::Filled);
    fill->setFillMethod(eng::ui::FillMethod::Horizontal);
    fill->setFillAmount(0);
    eng::ui::Label* count = text(bar->transform(), "Count", "0/0", 26, Color::white(), {0.5f, 0.5f}, {0, 0}, {190, 36});
    count->setFontStyle(eng::ui::FontStyle::Bold);
    auto* outline = count->gameObject()->addComponent<eng::ui::LabelOutline>();
    outline->setColor(kInk);
    outline->setDistance({2, 2});
}

// The entry is the button; child 1 the look that greys once the chip is taken.
void freeEntry(Transform* g, int k) {
    // Free chips start at prize 1, so entry 0 shows prize 1 and prize 0 is not among them.
    const int prize = k + 1;
    auto* b = make::button(g, "Free" + std::to_string(k), "", eng::ui::loadSprite("ui/button_round"));
    // 2.5 is half of six entries less one, which centres the row: entry 0 is at -400 and entry 5
    // at 400. It must change along with the number of free chips.
    place(b, {0.5f, 0.5f}, {L::kFreeStep * (static_cast<float>(k) - 2.5f), L::kFreeY}, L::kFreeSize);
    Transform* e = b->transform();
    // The builder's empty caption is child 0; the look follows it.
    eng::ui::RectNode* look = make::node(e, "Look");
    look->stretchToParent();
    image(look->transform(), "Picture", prizeSprite(prize).c_str(), {0.5f, 0.5f}, {0, 8}, {96, 96})
        ->setPreserveAspect(true);
    image(look->transform(), "Video", "ui/icon_video", {1, 0}, {-26, 26}, {48, 48});
    text(look->transform(), "Plus", "+1", 30, kInk, {0.5f, 0}, {-14, 22}, {70, 36})->setFontStyle(eng::ui::FontStyle::Bold);
    // The grey-out goes on the look and not on the button, and starts at 0, unlike the task claim,
    // which starts at 1.
    eng::ui::setGreyOut(look->gameObject(), 0.0f);
}

// Child 0 the claim button (claimable or claimed look), 1 the goal, 2 the reward.
void taskEntry(Transform* g, int i) {
    // Even tasks go left and odd ones right, two to a row. Task 5 is on the right in row 2, at y =
    // -290 - 2 * 96 = -482.
    const float x = i % 2 == 0 ? -L::kTaskColumnX : L::kTaskColumnX;
    const float y = L::kTasksTopY - L::kTaskRowStep * static_cast<float>(i / 2);
    eng::ui::Picture* entry =
        image(g, "Task" + std::to_string(i), "ui/panel_inner", {0.5f, 0.5f}, {x, y}, L::kTaskSize, kEntryBg);
    Transform* e = entry->transform();
    // Put together from a picture and a PushButton because the button builder would add a caption
    // as child 0 and shift the two looks that the switch selects by index.
    eng::ui::Picture* claimBg = make::picture(e, "Claim", eng::ui::loadSprite("ui/button_green"));
    place(claimBg, {0.5f, 0.5f}, L::kClaimPos, L::kClaimSize);
    claimBg->gameObject()->addComponent<eng::ui::PushButton>();
    struct Look {
        const char* name;
        const char* caption;
    };
    // The order here is the switch index: 0 is claimable and 1 is claimed.
    for (const Look look : {Look{"Claimable", "$lvdone_claim"}, Look{"Claimed", "$chip_task_done"}}) {
        eng::ui::Label* l = text(claimBg->transform(), look.name, look.caption, 30,
                                 Color::white(), {0.5f, 0.5f}, {0, 0},
                                 {L::kClaimSize.x - 2 * 12, L::kClaimSize.y - 2 * 8});
        l->setFontStyle(eng::ui::FontStyle::Bold);
    }
    // Starts with the claimable caption but greyed out in full, so a task does not look ready
    // before its state is known.
    claimBg->gameObject()->addComponent<VornUtils::UISwitchChild>()->index(0);
    eng::ui::setGreyOut(claimBg->gameObject(), 1.0f);
    text(e, "Goal", "", 28, kInk, {0.5f, 0.5f}, L::kGoalPos, L::kGoalSize)->setFontStyle(eng::ui::FontStyle::Bold);
    text(e, "Reward", "", 24, kSection, {0.5f, 0.5f}, L::kRewardPos, L::kRewardSize);
}

}  // namespace

// Declared in the header, so it can be called directly as well as through the template. It
// attaches no click handlers: the window is given the back button and the four grids and reaches
// the entries through them by child order, which the entry builders must therefore keep.
eng::GameObject* buildChipExchange() {
    WindowLook look;
    look.contentSize = L::kPanelSize;
    WindowSkeleton w = buildWindowSkeleton("UIChipExchangeWnd", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UIChipExchangeWnd>();
    wnd->popAnimate = w.pop;
    Transform* c = w.content;

    text(c, "Title", "$chip_title", 64, kInk, {0.5f, 0.5f}, L::kTitlePos, L::kTitleSize)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    eng::ui::PushButton* back = button(c, "backBtn", "", "ui/button_red", {0.5f, 0.5f}, L::kBackPos, L::kBackSize);
    image(back->transform(), "Icon", "ui/icon_close", {0.5f, 0.5f}, {0, 0}, {64, 64});
    wnd->backBtn = back;

    caption(c, "SignCaption", "$chip_signin", L::kSignCaptionY);
    eng::ui::RectNode* days = grid(c, "DailyClaimGrid");
    // The loop bounds come from the chip tables, but the positions are tuned in the layout
    // constants, so a longer table also needs the layout checked. Child d of the grid is day d,
    // and the other grids follow the same rule.
    for (int d = 0; d < chips::kSignCycleDays; ++d) dayEntry(days->transform(), d);
    wnd->DailyClaimGrid = days->gameObject();

    caption(c, "PrizesCaption", "$chip_my_prizes", L::kPrizesCaptionY);
    eng::ui::RectNode* prizes = grid(c, "MyPrizeGrid");
    for (int p = 0; p < kPrizes; ++p) prizeEntry(prizes->transform(), p);
    wnd->MyPrizeGrid = prizes->gameObject();

    caption(c, "FreeCaption", "$chip_free", L::kFreeCaptionY);
    eng::ui::RectNode* free = grid(c, "BibblePuzzleGrid");
    for (int k = 0; k < chips::kFreeChipPrizes; ++k) freeEntry(free->transform(), k);
    wnd->BibblePuzzleGrid = free->gameObject();

    caption(c, "TasksCaption", "$chip_tasks", L::kTasksCaptionY);
    eng::ui::RectNode* tasks = grid(c, "taskGrid");
    for (int i = 0; i < chips::kTaskCount; ++i) taskEntry(tasks->transform(), i);
    wnd->taskGrid = tasks->gameObject();
    return w.root;
}

void RegisterChipExchangeWindow() { eng::templates::add(kChipExchangePath, buildChipExchange); }

}  // namespace cubemerge
