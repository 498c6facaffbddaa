/*
 * Fills the chip window's four grids from the save and the tables, and pays out sign-in gifts,
 * free chips and task rewards. Init starts an opening: it clears the per-opening state, may sign
 * the day in, then fills the grids. Presses pass through TakeAnswer, which lets one of them close
 * the window; a free chip first needs a finished video. Payments change the shared save data and
 * are stored at once, while the pop-out's end runs Closed and, for a task, the announcement.
 * Callbacks hold a reference to the window and test it before use, and the opening number tells a
 * late video result from a current one.
 */
#include "ui/redeem/ui_chip_exchange_wnd.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include <fmt/format.h>

#include "core/record/game_save.h"
#include "core/tables/csv_manager.h"
#include "core/tables/data_manager.h"
#include "engine/base/log.h"
#include "engine/platform/datetime.h"
#include "engine/ui/effects.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/i18n/i18n.h"
#include "framework/singletons/ui_manager.h"
#include "framework/widgets/ui_switch_child.h"
#include "services/analytics/analytics_wrapper.h"
#include "ui/redeem/chip_credit.h"
#include "ui/redeem/chip_rules.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/reward_popups/ui_get_daily_reward.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/window_adverts.h"
#include "ui/rewards/window_close.h"

namespace {

constexpr const char* kLogContext = "UIChipExchangeWnd";

// Gives null for a null parent or an index out of range, so nested lookups through ComponentOf and
// SetText skip a part the template lacks instead of failing.
eng::Transform* ChildOf(eng::Transform* t, int i) { return t && i >= 0 && i < t->childCount() ? t->child(i) : nullptr; }

template <class C>
C* ComponentOf(eng::Transform* t) {
    return t ? t->gameObject()->getComponent<C>() : nullptr;
}

void SetText(eng::Transform* t, const std::string& s) {
    if (auto* label = ComponentOf<eng::ui::Label>(t)) label->setText(s);
}

// The grid's entries, checked against the count the tables have.
eng::Transform* Grid(const eng::Ref<eng::GameObject>& grid, const char* name, int expected) {
    eng::GameObject* go = grid.get();
    if (!go) {
        eng::log::error(kLogContext, fmt::format("{} is missing; its entries stay as built", name));
        return nullptr;
    }
    // A wrong count is logged but the grid is still returned; Entries then limits the loops to
    // what both sides have.
    if (go->transform()->childCount() != expected)
        eng::log::error(kLogContext, fmt::format("{} holds {} entries where {} are expected; only those are filled",
                                                 name, go->transform()->childCount(), expected));
    return go->transform();
}

// A null grid counts as zero entries, so the fill loops need no check of their own.
int Entries(eng::Transform* grid, int expected) { return grid ? std::min(grid->childCount(), expected) : 0; }

std::string ReplaceAll(std::string s, std::string_view what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // pattern is not replaced again. The pattern must not be empty, or the loop would not end.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

void Report(const char* step) {
    VornNative::Analytics::AnalyticsWrapper::Instance().Report("AdsGetChip", "ADSPos", step);
}

}  // namespace

void UIChipExchangeWnd::onCreate() {
    // A second call must not add the click handlers again, or one press would run its action
    // twice.
    if (bound_) return;
    bound_ = true;
    eng::Ref<UIChipExchangeWnd> self(this);
    if (eng::ui::PushButton* b = backBtn.get())
        b->addClickHandler([self] { if (UIChipExchangeWnd* w = self.get()) w->ClickCloseBtn(); });
    if (eng::GameObject* grid = BibblePuzzleGrid.get()) {
        // Free chips are numbered from 1 and tasks from 0: the first button here passes 1, which
        // later reads mark 0, while the first task button below passes 0.
        for (int k = 0; k < grid->transform()->childCount(); ++k)
            if (auto* b = ComponentOf<eng::ui::PushButton>(grid->transform()->child(k)))
                b->addClickHandler([self, k] { if (UIChipExchangeWnd* w = self.get()) w->ClickAdsGetChipBtn(k + 1); });
    }
    if (eng::GameObject* grid = taskGrid.get()) {
        for (int i = 0; i < grid->transform()->childCount(); ++i)
            if (auto* b = ComponentOf<eng::ui::PushButton>(ChildOf(grid->transform()->child(i), 0)))
                b->addClickHandler([self, i] { if (UIChipExchangeWnd* w = self.get()) w->ClickTaskBtn(i); });
    }
}

void UIChipExchangeWnd::onDisable() {
    // Closed clears this flag at the end of a normal close, so hiding the object after that does
    // nothing more here.
    if (!open_) return;
    open_ = false;
    videoPending_ = false;
    if (!answered_) {
        // Hidden from outside: the game goes on.
        eng::log::warn(kLogContext, "hidden before it was closed");
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
    }
}

void UIChipExchangeWnd::Init(bool isSign) {
    // Counted before anything else, so a video result that belongs to an earlier opening no longer
    // matches and is dropped.
    ++openings_;
    if (!gameObject()->activeSelf()) {
        gameObject()->setActive(true);
    } else if (UIPopAnimate* pop = popAnimate.get(); pop && pop->IsClosing()) {
        // Reopened while the last answer pops it out: that answer's action (a task's announcement) runs now, once.
        std::function<void()> pending = std::move(pop->callbackAction);
        // The action is moved out and the slot emptied before the call, because a moved-from
        // std::function is not sure to be empty and the action must not run a second time.
        pop->callbackAction = nullptr;
        if (pending) pending();
        pop->PopStart();
    }
    // Set after the pending action has run: that action calls Closed, which clears open_, and in
    // the other order the reopened window would refuse its presses.
    open_ = true;
    answered_ = false;
    videoPending_ = false;
    isSign_ = isSign;

    GameSave::SaveData& data = GameSave::Data();
    const eng::DateTime today = eng::DateTime::now();
    // A new day's free chips: kept in memory, stored with the next save.
    if (chips::FreeChipsOfAnotherDay(data, today))
        for (int& mark : data.IsGetChipAryy) mark = 0;
    // Signing in comes before the grids are filled, so a first-day gift, which is paid at once,
    // already shows in them. A gift whose window is still awaited holds back a second request.
    if (isSign && !giftPending_ && !chips::SignedInOn(data, today)) SignIn();

    FillPrizes();
    FillDays();
    FillFreeChips();
    FillTasks();
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowOpen, gameObject());
}

void UIChipExchangeWnd::SignIn() {
    // Days count from 1 and the gift table from 0, so day 3 takes entry 2.
    const int day = chips::NextSignDay(GameSave::Data().signDays);
    const chips::GiftPiece gift = GiftPieces[static_cast<std::size_t>(day - 1)];
    GetGiftPiece(gift.prize, gift.amount);
}

void UIChipExchangeWnd::GetGiftPiece(int pieceId, int amount) {
    const int day = chips::NextSignDay(GameSave::Data().signDays);
    if (day == 1) {
        // The cycle's first day pays without a window.
        TakeGift(day, pieceId, amount);
        // Remembered with the opening number, so SilentGift answers with this gift for this
        // opening and with amount 0 for others.
        silentGiftOpening_ = openings_;
        silentGift_ = {pieceId, amount};
        chips::Announce(pieceId, amount);
        return;
    }
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    // Nothing has been marked or credited at this point, so leaving here keeps the day unsigned.
    if (!ui) {
        eng::log::error(kLogContext, "no window manager; the sign-in gift waits for the next opening");
        return;
    }
    // Set before the request: if the window's callback runs at once, its reset must come last, or
    // the flag would stay set and block later sign-ins.
    giftPending_ = true;
    eng::Ref<UIChipExchangeWnd> self(this);
    ui->OpenWindow<UIGetDailyReward>([self, day, pieceId, amount](UIGetDailyReward* w) {
        // The close action is handed over before the gift is paid, so it shares this flag with the
        // code below and announces the gift only if the payment went through.
        auto paid = std::make_shared<bool>(false);
        w->Init(day - 1, UIGetDailyReward::kChipType, pieceId, amount, [paid, pieceId, amount] {
            if (*paid) chips::Announce(pieceId, amount);
        });
        UIChipExchangeWnd* me = self.get();
        if (!me) return;
        // Cleared ahead of the date check, so the early return there does not leave sign-ins
        // blocked.
        me->giftPending_ = false;
        if (chips::SignedInOn(GameSave::Data(), eng::DateTime::now())) {
            eng::log::warn(kLogContext, "the day was signed meanwhile; the gift is not paid again");
            return;
        }
        // Shown first, then stored: a stop before this save has neither, after it both.
        me->TakeGift(day, pieceId, amount);
        *paid = true;
        // Init filled the day grid before this gift was taken, so it is drawn again to show the
        // claimed mark.
        me->FillDays();
    });
}

// The day, its date and the credit are all set before the single save, so the stored record cannot
// hold the mark without the chips. The day passed in becomes the count of signed days, which
// FillDays compares with its entries.
void UIChipExchangeWnd::TakeGift(int day, int prize, int amount) {
    GameSave::SaveData& data = GameSave::Data();
    data.signDays = day;
    data.lastSignDate = GameSave::NowText();
    chips::Credit(prize, amount);
    GameSave::Save();
    ++rewards::CycleStats::Get().signIns;
    if (UIGameWnd* hud = UIGameWnd::Instance())
        if (eng::GameObject* dot = hud->signPointIma.get()) dot->setActive(false);
}

void UIChipExchangeWnd::FillPrizes() {
    eng::Transform* grid = Grid(MyPrizeGrid, "MyPrizeGrid", static_cast<int>(GameSave::SaveData::kPrizeCount));
    const DataManager& catalogue = DataManager::Instance();
    const auto& held = GameSave::Data().prizeChipNum;
    // The smallest of the three sizes, so a short grid, save array or table of needs ends the loop
    // early rather than being read past its end.
    const int n = std::min({Entries(grid, static_cast<int>(GameSave::SaveData::kPrizeCount)),
                            static_cast<int>(held.size()), static_cast<int>(catalogue.prizeMaxNumAryy.size())});
    for (int p = 0; p < n; ++p) {
        eng::Transform* entry = grid->child(p);
        const int have = held[static_cast<std::size_t>(p)];
        const int need = catalogue.prizeMaxNumAryy[static_cast<std::size_t>(p)];
        SetText(ChildOf(entry, 1), catalogue.prizeNameAryy[static_cast<std::size_t>(p)]);
        eng::Transform* progress = ChildOf(entry, 2);
        // 3 chips of 12 fill the bar to 0.25. A need of zero gives an empty bar and avoids a
        // division by zero.
        if (auto* fill = ComponentOf<eng::ui::Picture>(ChildOf(progress, 0)))
            fill->setFillAmount(need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 0.0f);
        SetText(ChildOf(progress, 1), fmt::format("{}/{}", have, need));
    }
}

void UIChipExchangeWnd::FillDays() {
    eng::Transform* grid = Grid(DailyClaimGrid, "DailyClaimGrid", chips::kSignCycleDays);
    const int n = Entries(grid, chips::kSignCycleDays);
    // With 3 days signed, entries 0, 1 and 2 get the claimed mark and entry 3 onward show their
    // gift's prize icon.
    const int signed_ = GameSave::Data().signDays;
    for (int d = 0; d < n; ++d) {
        eng::Transform* entry = grid->child(d);
        const chips::GiftPiece gift = GiftPieces[static_cast<std::size_t>(d)];
        if (auto* icon = ComponentOf<VornUtils::UISwitchChild>(ChildOf(entry, 0)))
            icon->index(d < signed_ ? kClaimedMark : gift.prize);
        SetText(ChildOf(entry, 1), std::to_string(d + 1));
        SetText(ChildOf(entry, 2), std::to_string(gift.amount));
    }
}

void UIChipExchangeWnd::FillFreeChips() {
    eng::Transform* grid = Grid(BibblePuzzleGrid, "BibblePuzzleGrid", chips::kFreeChipPrizes);
    const auto& marks = GameSave::Data().IsGetChipAryy;
    const int n = std::min(Entries(grid, chips::kFreeChipPrizes), static_cast<int>(marks.size()));
    for (int k = 0; k < n; ++k) {
        eng::Transform* entry = grid->child(k);
        // A mark of 1 means the chip was taken; the same value greys the entry and blocks its
        // button, so look and behaviour agree.
        const bool taken = marks[static_cast<std::size_t>(k)] == 1;
        if (eng::Transform* look = ChildOf(entry, 1)) eng::ui::setGreyOut(look->gameObject(), taken ? 1.0f : 0.0f);
        if (auto* b = ComponentOf<eng::ui::PushButton>(entry)) b->setInteractable(!taken);
    }
}

void UIChipExchangeWnd::FillTasks() {
    eng::Transform* grid = Grid(taskGrid, "taskGrid", chips::kTaskCount);
    const GameSave::SaveData& data = GameSave::Data();
    const VornUtils::I18n::I18N& words = VornUtils::I18n::I18N::Instance();
    const DataManager& catalogue = DataManager::Instance();
    const int n = Entries(grid, chips::kTaskCount);
    for (int i = 0; i < n; ++i) {
        eng::Transform* entry = grid->child(i);
        // Without the level table the goal text falls back to the plain threshold number.
        const std::string nub = CsvManager::Instance ? CsvManager::Instance->GetLevelData(chips::TaskThreshold(i)).Nub
                                                     : std::to_string(chips::TaskThreshold(i));
        SetText(ChildOf(entry, 1), ReplaceAll(words.GetValue("create"), "{0}", nub));
        const auto prize = static_cast<std::size_t>(chips::TaskPrize(i));
        // A prize number beyond the name list leaves the name empty instead of reading past the
        // end.
        const std::string name = prize < catalogue.prizeNameAryy.size() ? catalogue.prizeNameAryy[prize] : "";
        SetText(ChildOf(entry, 2), fmt::format("{} {} * {}", name, words.GetValue("puzzle", "Puzzle"),
                                               taskAwardPieceNumArry[static_cast<std::size_t>(i)]));
        eng::Transform* claim = ChildOf(entry, 0);
        // Paid and claimable are separate: paid picks the picture, claimable decides the grey and
        // the press. A task whose level is not reached yet is neither, so it shows the unclaimed
        // picture, greyed and blocked.
        const bool paid = i < static_cast<int>(data.taskRecordArry.size()) && data.taskRecordArry[static_cast<std::size_t>(i)];
        const bool claimable = chips::TaskClaimable(data, i);
        if (auto* look = ComponentOf<VornUtils::UISwitchChild>(claim)) look->index(paid ? 1 : 0);
        if (claim) eng::ui::setGreyOut(claim->gameObject(), claimable ? 0.0f : 1.0f);
        if (auto* b = ComponentOf<eng::ui::PushButton>(claim)) b->setInteractable(claimable);
    }
}

// The gate for actions that close the window: it gives true at most once between two calls of
// Init, and false while the pop-out runs. Callers make their own checks first, because a taken
// answer is not handed back.
bool UIChipExchangeWnd::TakeAnswer() {
    if (!open_ || answered_) return false;
    if (popAnimate && popAnimate->IsClosing()) return false;
    answered_ = true;
    return true;
}

void UIChipExchangeWnd::ClickAdsGetChipBtn(int index) {
    // The answer is only tested here, not taken, so a declined video leaves the other buttons
    // usable. A second press while a video is pending is dropped.
    if (!open_ || answered_ || videoPending_) return;
    const auto& marks = GameSave::Data().IsGetChipAryy;
    if (index < 1 || index > static_cast<int>(marks.size())) {
        eng::log::error(kLogContext, fmt::format("no free chip {} (1..{})", index, marks.size()));
        return;
    }
    if (marks[static_cast<std::size_t>(index - 1)] == 1) return;  // taken today
    Report("show");
    videoPending_ = true;
    eng::Ref<UIChipExchangeWnd> self(this);
    // Copied now and compared when the video ends. After a reopening, Init has already reset the
    // pending flag, and an old result must neither clear it for a newer video nor pay into the new
    // opening.
    const int opening = openings_;
    rewards::ShowRewardVideo([self, opening, index](bool ok) {
        UIChipExchangeWnd* w = self.get();
        if (!w || w->openings_ != opening) return;
        w->videoPending_ = false;
        if (!ok) return;  // a declined or failed video pays nothing; the button stays
        DataManager::Instance().MarkAdsTime();
        Report("succes");
        w->GetChip(index);
    });
}

void UIChipExchangeWnd::GetChip(int index) {
    const auto& marks = GameSave::Data().IsGetChipAryy;
    // Checked again because the mark may have changed while the video ran, and because this method
    // can be called directly. An invalid or taken chip does not use up the answer.
    if (index < 1 || index > static_cast<int>(marks.size()) || marks[static_cast<std::size_t>(index - 1)] == 1) return;
    if (!TakeAnswer()) return;
    if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get()) {
        ui->OpenWindow<UIGetReward>([index](UIGetReward* w) {
            w->Init(1, 1, index, [index] { chips::Announce(index, 1); }, nullptr, true);
            // Shown first, then stored: the mark and the chip in one save.
            GameSave::SaveData& data = GameSave::Data();
            // The mark is read once more when the reward window opens, so a chip marked in the
            // meantime is not credited twice.
            if (data.IsGetChipAryy[static_cast<std::size_t>(index - 1)] == 1) return;
            data.lastGetChipTime = GameSave::NowText();
            data.IsGetChipAryy[static_cast<std::size_t>(index - 1)] = 1;
            chips::Credit(index, 1);
            GameSave::Save();
            ++rewards::CycleStats::Get().freeChips;
        });
    } else {
        eng::log::error(kLogContext, "no window manager; the free chip is not paid");
    }
    // The reward window now pauses the game and resumes it when it has gone.
    eng::Ref<UIChipExchangeWnd> self(this);
    // Unlike the task and back paths, this one raises no OnWindowClose itself.
    rewards::CloseWindow(popAnimate.get(), gameObject(), [self] { if (UIChipExchangeWnd* w = self.get()) w->Closed(); });
}

void UIChipExchangeWnd::ClickTaskBtn(int taskIndex) {
    GameSave::SaveData& data = GameSave::Data();
    // Tested before TakeAnswer, so a press on a locked or paid task leaves the window open to
    // other presses.
    if (!chips::TaskClaimable(data, taskIndex)) {
        eng::log::warn(kLogContext, fmt::format("task {} is not open or already paid", taskIndex));
        return;
    }
    if (!TakeAnswer()) return;
    if (eng::Transform* claim = taskGrid ? ChildOf(ChildOf(taskGrid->transform(), taskIndex), 0) : nullptr) {
        // The task grid is not filled again in this opening, so the pressed button is blocked and
        // greyed by hand while the window pops out.
        if (auto* b = ComponentOf<eng::ui::PushButton>(claim)) b->setInteractable(false);
        eng::ui::setGreyOut(claim->gameObject(), 1.0f);
    }
    const int prize = chips::TaskPrize(taskIndex);
    const int amount = taskAwardPieceNumArry[static_cast<std::size_t>(taskIndex)];
    // Marked, credited and saved before the pop-out starts, so the payment does not depend on the
    // animation reaching its end.
    data.taskRecordArry[static_cast<std::size_t>(taskIndex)] = true;
    chips::Credit(prize, amount);
    GameSave::Save();
    ++rewards::CycleStats::Get().tasksClaimed;
    claimedOpening_ = openings_;
    claimedTask_ = taskIndex;
    eng::Ref<UIChipExchangeWnd> self(this);
    // The prize and amount are captured by value, so the announcement and the HUD refresh work
    // even if the window is gone by then.
    rewards::CloseWindow(popAnimate.get(), gameObject(), [self, prize, amount] {
        chips::Announce(prize, amount);
        if (UIGameWnd* hud = UIGameWnd::Instance()) hud->OnFreshPoint();
        if (UIChipExchangeWnd* w = self.get()) w->Closed();
    });
    // Raised right away, without waiting for the pop-out to end.
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
}

void UIChipExchangeWnd::ClickCloseBtn() {
    if (!TakeAnswer()) return;
    eng::Ref<UIChipExchangeWnd> self(this);
    rewards::CloseWindow(popAnimate.get(), gameObject(), [self] { if (UIChipExchangeWnd* w = self.get()) w->Closed(); });
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
}

// Leaves answered_ as it is: the next Init resets it, so no press is taken between the close and
// the reopening.
void UIChipExchangeWnd::Closed() {
    open_ = false;
    videoPending_ = false;
}
