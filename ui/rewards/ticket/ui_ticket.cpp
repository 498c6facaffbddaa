/*
 * Runs one scratch card from deal to payout. Init draws the prize, fills the cells and resets the
 * cover; ClickGetBtn unlocks it, after which the painter reports strokes to CanculateIntersects,
 * and enough marked points lead through Reveal, CoverRevealed and AddAward to the reward and the
 * closing. The flags open_, revealed_ and closing_ decide which input still counts. Delayed work
 * carries the number of the opening it began in and gives up when Init has dealt another card
 * since.
 */
#include "ui/rewards/ticket/ui_ticket.h"

#include <algorithm>
#include <string>

#include "core/record/game_save.h"
#include "core/tables/data_manager.h"
#include "engine/base/log.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/picture.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/utils/my_random.h"
#include "services/analytics/analytics_wrapper.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/ticket/ticket_payout.h"
#include "ui/rewards/window_adverts.h"
#include "ui/rewards/window_close.h"

namespace {

constexpr const char* kLogContext = "UITicket";

void Show(eng::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

// A missing parent or index gives null, so nested lookups such as Child(Child(cell, 0), 0) need
// one check at the end.
eng::GameObject* Child(eng::GameObject* go, int i) {
    if (!go || i < 0 || i >= static_cast<int>(go->transform()->childCount())) return nullptr;
    return go->transform()->child(static_cast<std::size_t>(i))->gameObject();
}

void Audio(const char* clip) { VornUtils::Audio::AudioManager::Instance().Play(clip); }

}  // namespace

void UITicket::onStart() {
    // Keeps a repeated start from adding a second click handler.
    if (bound_) return;
    bound_ = true;
    eng::Ref<UITicket> self(this);
    if (eng::ui::PushButton* b = CloseBtn.get())
        b->addClickHandler([self] { if (UITicket* w = self.get()) w->ClickCloseBtn(); });
}

void UITicket::onDisable() {
    sequence.kill();
    if (!open_) return;
    // Cleared before the event goes out, so a listener already finds the card closed. A card put
    // away by its button has sent the event itself, and a revealed one leaves it to the payout or
    // to the end of a nothing card.
    open_ = false;
    // Put away from outside (a test, the scene going): the game does not stay paused for it.
    if (!closing_ && !revealed_) VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
}

eng::GameObject* UITicket::Cell(int i) const { return Child(IconGrid.get(), i); }

int UITicket::MarkedPoints() const {
    const ScratchBonus* b = bonus.get();
    const TargetImage* grid = b ? b->GetTargetImage() : nullptr;
    return grid ? grid->MarkedCount() : 0;
}

void UITicket::Init() {
    // Gives this deal its own number; callbacks and sequences of earlier deals compare it and
    // stop.
    ++openings_;
    if (!gameObject()->activeSelf()) {
        gameObject()->setActive(true);
    } else if (UIPopAnimate* pop = popAnimate.get(); pop && pop->IsClosing()) {
        // Dealt again while the last card pops out: this one pops in afresh.
        pop->callbackAction = nullptr;
        // The old exit's callback is dropped first, since it would clear open_ on the card just
        // dealt.
        pop->PopStart();
    }
    open_ = true;
    revealed_ = false;
    closing_ = false;
    videoPending_ = false;
    addPersent = 0.0f;
    shownPoints_ = 0;

    ScratchPainter* painter = scratchPainter.get();
    if (eng::ui::RawPicture* cover = painter ? painter->RawImage.get() : nullptr) {
        // A fade left from the last reveal would go on making the new cover transparent, so it is
        // stopped before the colour is restored.
        eng::tween::kill(cover);
        cover->setColor(eng::Color::white());
    }
    if (eng::GameObject* lock = lockImage.get()) {
        eng::tween::kill(lock->transform());
        if (auto* pop = lock->getComponent<UIPopAnimate>(); pop && pop->IsClosing()) pop->callbackAction = nullptr;
        lock->setActive(true);
        if (auto* group = lock->getComponent<eng::ui::OpacityGroup>()) group->setAlpha(1.0f);
    }
    Show(GetBtn ? GetBtn->gameObject() : nullptr, true);

    RefreshUI();
    if (painter) painter->Init();
    if (ScratchBonus* b = bonus.get()) b->Init();
    // Undoes the switching off that CoverRevealed does at the end of a card.
    if (eng::ui::RawPicture* cover = painter ? painter->RawImage.get() : nullptr) cover->setEnabled(true);

    for (int i = 0; i < kCells; ++i) Show(Child(Cell(i), 1), false);
    isPush = false;
    sequence.kill();
    if (eng::GameObject* f = finger.get()) {
        Show(f, false);
        if (eng::GameObject* start = Child(posGrid.get(), 0)) f->transform()->setPosition(start->transform()->position());
    }
    // Sent last, when the card is dealt and IsAwaitingAnswer is already true for listeners.
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowOpen, gameObject());
}

int UITicket::GetAwards() { return AwardFor(VornUtils::MyRandom::Instance().Range(0, 1000)); }

int UITicket::AwardFor(int r) const {
    // With the default weights, draws 0-49 give code 0, 50-99 code 1 and so on up to 449 for code
    // 8; 450-998 give coins, and 999 alone gives nothing. If the weights add up to no more than r,
    // code stays 0.
    int code = 0, sum = 0;
    for (int i = 0; i < static_cast<int>(probabArry.size()); ++i) {
        sum += probabArry[static_cast<std::size_t>(i)];
        if (sum > r) {
            code = i;
            break;
        }
    }
    // A record marked full takes no chips of the first three prizes.
    if (GameSave::Data().isFull && code >= 0 && code <= 2) code = kNothingCode;
    return code;
}

// Returns the values from minValue up to but not including maxValue in random order, each once. A
// drawn value's slot is filled with the last one of the pool, which then shrinks: from 0 1 2 3,
// drawing slot 1 yields 1 and leaves 0 3 2. An empty range gives an empty list.
std::vector<int> UITicket::GetIndexRandomNum(int minValue, int maxValue) {
    std::vector<int> pool;
    for (int v = minValue; v < maxValue; ++v) pool.push_back(v);
    std::vector<int> out;
    out.reserve(pool.size());
    int m = static_cast<int>(pool.size()) - 1;
    VornUtils::MyRandom& random = VornUtils::MyRandom::Instance();
    for (std::size_t i = 0; i < pool.size(); ++i) {
        // The draw stops short of m, so the value at m never comes out at this step.
        const int r = m > 0 ? random.Range(0, m) : 0;
        out.push_back(pool[static_cast<std::size_t>(r)]);
        if (m >= 0) pool[static_cast<std::size_t>(r)] = pool[static_cast<std::size_t>(m)];
        --m;
    }
    return out;
}

void UITicket::RefreshUI() {
    awardIndex = GetAwards();
    num = awardIndex == kCoinCode ? DataManager::Instance().coinAddNum() : 1;
    const std::vector<int> cells = GetIndexRandomNum(0, kCells);
    // The first kPrizeCells entries become the winning cells. CoverRevealed lights the same
    // entries, so the order must stay unchanged until the next deal.
    for (std::size_t i = 0; i < awardIndexArry.size() && i < cells.size(); ++i) awardIndexArry[i] = cells[i];

    auto icon = [this](int code) -> eng::ui::SpritePtr {
        if (code < 0 || code >= static_cast<int>(prizeArry.size())) return nullptr;
        return prizeArry[static_cast<std::size_t>(code)];
    };
    auto fill = [](eng::GameObject* cell, const eng::ui::SpritePtr& sprite, const std::string& amount) {
        eng::GameObject* picture = Child(Child(cell, 0), 0);
        if (!picture) return;
        if (auto* p = picture->getComponent<eng::ui::Picture>()) {
            p->setSprite(sprite);
            // Cells are reused from card to card, so the size is set in both branches; otherwise a
            // picture could keep the size of the one before it.
            if (sprite && sprite->name.find("coin") != std::string::npos) {
                if (auto* r = picture->getComponent<eng::ui::RectNode>()) r->setSize({150, 150});
            } else {
                p->setNativeSize();
            }
        }
        if (eng::GameObject* text = Child(picture, 0))
            if (auto* l = text->getComponent<eng::ui::Label>()) l->setText(amount);
    };
    VornUtils::MyRandom& random = VornUtils::MyRandom::Instance();
    for (int k = 0; k < kCells; ++k) {
        eng::GameObject* cell = Cell(awardIndexArry[static_cast<std::size_t>(k)]);
        if (k < kPrizeCells) {
            if (awardIndex == kNothingCode) fill(cell, icon(kNothingCode), "");
            else fill(cell, icon(awardIndex), std::to_string(num));
            continue;
        }
        // Codes 0-8 show 2 or 3, coins show 500 or 2000, and code 10 has no text. Decoys are for
        // show: the payout reads awardIndex and num, not the cells.
        const int c = random.Range(0, 11);
        std::string amount;
        if (c == kCoinCode) amount = random.Range(0, 2) == 0 ? "2000" : "500";
        else if (c < kCoinCode) amount = random.Range(0, 2) == 0 ? "3" : "2";
        fill(cell, icon(c), amount);
    }
}

void UITicket::ClickGetBtn(bool isAds) {
    // A second press while a video is pending is dropped, so one card cannot ask for two.
    if (!IsAwaitingAnswer() || videoPending_) return;
    if (!isAds) {
        GetBtnResult();
        return;
    }
    using VornNative::Analytics::AnalyticsWrapper;
    AnalyticsWrapper::Instance().Report("UITicket", "ADSPos", "show");
    videoPending_ = true;
    eng::Ref<UITicket> self(this);
    // Remembered because the window object is reused: a live reference alone would let an old
    // video unlock a newer card.
    const int opening = openings_;
    rewards::ShowRewardVideo([self, opening](bool ok) {
        UITicket* w = self.get();
        if (!w || w->openings_ != opening) return;
        w->videoPending_ = false;
        // Closed meanwhile: this card is gone, nothing to unlock.
        if (!ok || !w->IsAwaitingAnswer()) return;
        DataManager::Instance().MarkAdsTime();
        AnalyticsWrapper::Instance().Report("UITicket", "ADSPos", "succes");
        w->GetBtnResult();
    });
}

void UITicket::GetBtnResult() {
    if (eng::GameObject* lock = lockImage.get()) {
        if (auto* pop = lock->getComponent<UIPopAnimate>()) pop->PopEnd([] {});
        else lock->setActive(false);
    }
    Show(GetBtn ? GetBtn->gameObject() : nullptr, false);
    // From here the painter accepts the pointer; until now its fixed step ignored it.
    if (ScratchPainter* painter = scratchPainter.get()) painter->isGaming = true;
    DoFingerAni();
}

void UITicket::DoFingerAni() {
    eng::GameObject* f = finger.get();
    eng::GameObject* grid = posGrid.get();
    if (!f || !grid) return;
    Show(f, true);
    sequence.kill();
    eng::Transform* t = f->transform();
    eng::tween::TweenSequence s = eng::tween::sequence();
    // Visits waypoints 1 to 5 and then 0, where Init placed the finger, so each lap ends where it
    // began. Five moves of 0.5 s and a last one of 1 s make a lap of 3.5 s.
    for (int i = 1; i <= 6; ++i) {
        eng::GameObject* waypoint = Child(grid, i % 6);
        if (!waypoint) continue;
        s.append(eng::tween::move(t, waypoint->transform()->position(), i < 6 ? 0.5f : 1.0f)
                     .ease(eng::tween::Ease::Linear));
    }
    s.loops(30).target(t);
    sequence = s;
}

void UITicket::ClickCloseBtn() {
    // From the reveal the prize is on its way: the card closes itself.
    if (!open_ || revealed_ || closing_) return;
    // Sent before the exit animation, so the game need not wait for it; closing_, set in Close,
    // then turns further presses away.
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
    sequence.kill();
    Close();
    Audio("UiTap");
}

void UITicket::Close() {
    closing_ = true;
    eng::Ref<UITicket> self(this);
    rewards::CloseWindow(popAnimate.get(), gameObject(), [self] {
        if (UITicket* w = self.get()) w->open_ = false;
    });
}

void UITicket::CanculateIntersects(const eng::ui::Rect& brushRect) {
    // The first stroke ends the finger hint, even when it misses the target area.
    if (!isPush) {
        isPush = true;
        sequence.kill();
        Show(finger.get(), false);
    }
    ScratchBonus* b = bonus.get();
    TargetImage* grid = b ? b->GetTargetImage() : nullptr;
    if (!grid) return;
    const eng::ui::Rect& area = grid->Rect;
    // Clips the stroke to the target area: with the area from 50 to 350, a brush from 300 to 400
    // leaves 300 to 350. Rectangles that merely touch pass the test below, with zero width or
    // height.
    const float x0 = std::max(area.x, brushRect.x), y0 = std::max(area.y, brushRect.y);
    const float x1 = std::min(area.xMax(), brushRect.xMax()), y1 = std::min(area.yMax(), brushRect.yMax());
    if (x1 < x0 || y1 < y0) return;
    const ScratchPainter* painter = scratchPainter.get();
    const ScratchMask* mask = painter ? painter->renderTexture.get() : nullptr;
    const float f = grid->AddIntersectRects(eng::ui::Rect::fromMinMax({x0, y0}, {x1, y1}), mask);
    const int marked = grid->MarkedCount();
    // "Grown by more than 0.01" in whole points: two or more since the text last changed.
    if (marked - shownPoints_ > 1) {
        shownPoints_ = marked;
        addPersent = f;
        b->SetBonusValue(f);
    }
    // Compares the real count, not the one shown, so point 45 reveals the card even when the text
    // stopped at 44.
    if (marked >= kRevealPoints && !revealed_) Reveal();
}

void UITicket::Reveal() {
    // Set before anything else, so further strokes cannot start a second reveal and the close
    // button no longer answers.
    revealed_ = true;
    ++rewards::CycleStats::Get().tickets;
    ScratchPainter* painter = scratchPainter.get();
    if (painter) painter->isGaming = false;
    const int opening = openings_;
    eng::Ref<UITicket> self(this);
    eng::ui::RawPicture* cover = painter ? painter->RawImage.get() : nullptr;
    // Nothing to fade, so the reveal goes on at once instead of waiting for a tween.
    if (!cover) {
        CoverRevealed(opening);
        return;
    }
    eng::Ref<eng::ui::RawPicture> ref(cover);
    // Both callbacks check the reference, as the cover may be destroyed during the fade.
    eng::tween::tweenFloat([ref] { return ref ? ref->color().a : 0.0f; },
                           [ref](float a) {
                               if (!ref) return;
                               eng::Color c = ref->color();
                               c.a = a;
                               ref->setColor(c);
                           },
                           0.0f, kCoverFade)
        .ease(eng::tween::Ease::Linear)
        .target(cover)
        .onComplete([self, opening] { if (UITicket* w = self.get()) w->CoverRevealed(opening); });
}

void UITicket::CoverRevealed(int opening) {
    if (opening != openings_) return;
    if (ScratchPainter* painter = scratchPainter.get())
        if (eng::ui::RawPicture* cover = painter->RawImage.get()) cover->setEnabled(false);
    Audio("addAward");
    eng::startSequence(this, AddAward(opening));
    for (int k = 0; k < kPrizeCells; ++k) Show(Child(Cell(awardIndexArry[static_cast<std::size_t>(k)]), 1), true);
    Show(adsImage.get(), true);
}

eng::Sequence UITicket::AddAward(int opening) {
    // Counted from the end of the fade: the reward opens at 2 s and the card starts closing at 3
    // s. The opening is checked after each wait because a new card can be dealt in the meantime.
    co_await eng::wait(kRewardDelay);
    if (opening != openings_) co_return;
    if (awardIndex != kNothingCode) OpenReward();
    co_await eng::wait(kCloseDelay);
    if (opening != openings_) co_return;
    // Copied now, so the closing callback does not read the prize of a later deal.
    const bool nothing = awardIndex == kNothingCode;
    closing_ = true;
    eng::Ref<UITicket> self(this);
    rewards::CloseWindow(popAnimate.get(), gameObject(), [self, nothing] {
        UITicket* w = self.get();
        if (!w) return;
        w->open_ = false;
        // No reward window follows to resume the game.
        if (nothing) VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, w->gameObject());
    });
}

void UITicket::OpenReward() { rewards::OpenTicketReward(awardIndex, num); }
