/*
 * Drives the in-game HUD: score and combo display, the strip of target tiles, the countdown to a
 * loss, the icon carousel and the buttons. Merges and collected pieces arrive as global events
 * while the window is enabled; onUpdate runs the combo and loss timers. Score and level are copied
 * from the save in Init, changed here and written back by Reflash and NextCoreNub, so Init must
 * run before the first merge is counted. Effects that outlive a call hold references and check
 * them before use.
 */
#include "ui/rewards/ui_game_wnd.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/arena/block_manager.h"
#include "core/level/game_root.h"
#include "core/record/game_save.h"
#include "core/tables/block_config.h"
#include "core/tables/csv_manager.h"
#include "engine/base/log.h"
#include "engine/platform/datetime.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect_node.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"
#include "framework/utils/my_random.h"
#include "ui/redeem/chip_rules.h"
#include "ui/general/ui_set_wnd.h"
#include "ui/rewards/slots/ui_slots_wnd.h"
#include "ui/rewards/prop_buttons.h"
#include "ui/rewards/ticket/ui_ticket.h"
#include "ui/rewards/ui_lose_wnd.h"
#include "ui/redeem/ui_chip_exchange_wnd.h"
#include "ui/rewards/wheel/ui_prize.h"

namespace {

constexpr const char* kLogContext = "UIGameWnd";
constexpr const char* kComboTweenId = "combonub";
// Tier pictures start at level row 2 (the strip's first icon at level 4).
constexpr int kFirstSpriteRow = 2;

// A null parent or an index past the end gives null, so lookups can be nested without checks in
// between.
eng::Transform* ChildOf(eng::Transform* t, int i) { return t && i < t->childCount() ? t->child(i) : nullptr; }

// The interface surface point (its world space) as the label's anchored position
// under its parent: the label must rise from the merge, wherever its anchors are.
eng::Vec2 AnchoredAt(const eng::ui::RectNode* node, eng::Vec2 surfacePoint) {
    const eng::Transform* parent = node ? node->transform()->parent() : nullptr;
    if (!parent) return surfacePoint;
    const eng::Vec3 local = parent->inverseTransformPoint({surfacePoint.x, surfacePoint.y, 0.0f});
    eng::Vec2 reference{0, 0};
    if (const auto* parentNode = parent->gameObject()->getComponent<eng::ui::RectNode>()) {
        const auto r = parentNode->rect();
        const eng::Vec2 a = node->anchorMin();
        // The anchor's place inside the parent, which anchored positions are measured from. In a
        // parent 1000 wide with r.x -500, an anchor of 0 lies at -500, so a local x of 100 becomes
        // 600.
        reference = {r.x + a.x * r.width, r.y + a.y * r.height};
    }
    return {local.x - reference.x, local.y - reference.y};
}

void Audio(const char* clip) { VornUtils::Audio::AudioManager::Instance().Play(clip); }

}  // namespace

UIGameWnd* UIGameWnd::Instance() {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    return ui ? ui->GetWindow<UIGameWnd>() : nullptr;
}

void UIGameWnd::onCreate() {
    // Looked up by name only when the scene has not set it, so a wired object wins.
    if (!comboImgeObj && ComboObj)
        if (eng::Transform* t = ComboObj->transform()->find("combo_img")) comboImgeObj = t->gameObject();
}

void UIGameWnd::onEnable() {
    using VornEvents::GlobalEvent;
    using VornEvents::GlobalEvents;
    // Added on enable and removed on disable with the same signatures, so a merge made while the
    // window is disabled is not counted here.
    GlobalEvent::Addlistener<eng::Vec3, int>(GlobalEvents::BLOCKCOMBO, this, &UIGameWnd::SetCoreNub);
    GlobalEvent::Addlistener<int, int>(GlobalEvents::OnGetPieces, this, &UIGameWnd::OnGetPiece);
}

void UIGameWnd::onDisable() {
    using VornEvents::GlobalEvent;
    using VornEvents::GlobalEvents;
    GlobalEvent::Removelistener<eng::Vec3, int>(GlobalEvents::BLOCKCOMBO, this, &UIGameWnd::SetCoreNub);
    GlobalEvent::Removelistener<int, int>(GlobalEvents::OnGetPieces, this, &UIGameWnd::OnGetPiece);
}

void UIGameWnd::onStart() {
    // Pictures set in the scene take precedence. Otherwise the arena's configuration is shared
    // when it has one, and loaded here when it does not.
    if (sprite.empty()) {
        // The tier pictures the arena's cubes wear, from the same configuration.
        auto config = BlockManager::Instance && BlockManager::Instance->blockPngConfig
                          ? BlockManager::Instance->blockPngConfig
                          : std::shared_ptr<BlockPngConfig>(BlockPngConfig::Load());
        if (config) {
            for (int row = kFirstSpriteRow; row < kFirstSpriteRow + 40; ++row) {
                eng::TexturePtr tex = config->ForRow(row);
                // Stopping at the first gap keeps sprite[k] equal to row k + 2, which the shifts
                // in RefreshTargetIcon count on; skipping a row would move every later picture.
                if (!tex) break;
                sprite.push_back(eng::ui::makeSprite(tex));
            }
        }
    }
    PropVariation();
    Init();
    eng::startSequence(this, Carousel());
    if (GameSave::Data().Level > 4) {
        LevelUpRefreshTargetIcon();
    } else {
        RefreshTargetIcon();
    }
    OnFreshPoint();
    const GameSave::SaveData& data = GameSave::Data();
    if (data.completTutorial) {
        if (eng::GameObject* dot = signPointIma.get())
            dot->setActive(chips::SignDotShown(data, eng::DateTime::now()));
    }
}

void UIGameWnd::Init() {
    const GameSave::SaveData& data = GameSave::Data();
    coreLevel = data.CoreLevel;
    nowNub = data.NowCore;
    BestNub = data.BestCore;
    // The target is worked out from the level, here and in NextCoreNub, so coreLevel must be set
    // first.
    targetNub = TargetFor(coreLevel);
}

void UIGameWnd::PropVariation() {
    const GameSave::SaveData& data = GameSave::Data();
    // Frame 1 stands for an empty stock and frame 0 for at least one left.
    if (auto* s = _HummerChild.get()) s->index(data.HummerNub <= 0 ? 1 : 0);
    if (auto* s = _BoomChild.get()) s->index(data.BoomNub <= 0 ? 1 : 0);
    if (auto* t = HummerNub_Txt.get()) t->setText(std::to_string(data.HummerNub));
    if (auto* t = BoomNub_Txt.get()) t->setText(std::to_string(data.BoomNub));
}

void UIGameWnd::RefreshTargetIcon() {
    eng::GameObject* grid = targetIconGrid.get();
    if (!grid) return;
    const int level = GameSave::Data().Level;
    // rowShift is the level row of tile 0, and spriteShift is two less because the pictures begin
    // at row 2. At level 4 tile 0 shows row 2 with sprite 0, and the level's own row is tile 2. At
    // level 7 tile 0 shows row 4 with sprite 2, and the own row is tile 3, because from level 5 on
    // one more finished row stays in view.
    const int rowShift = level <= 4 ? level - 2 : level - 3;
    const int spriteShift = level <= 4 ? level - 4 : level - 5;
    eng::Transform* strip = grid->transform();
    for (int i = 0; i < strip->childCount(); ++i) {
        eng::Transform* icon = strip->child(i);
        if (eng::Transform* text = ChildOf(icon, 1)) {
            if (auto* label = text->gameObject()->getComponent<eng::ui::Label>())
                if (CsvManager::Instance) label->setText(CsvManager::Instance->GetLevelData(i + rowShift).Nub);
        }
        // Can be negative at low levels: at level 3 tile 0 gives -1 and keeps the picture it has.
        const int s = i + spriteShift;
        if (auto* picture = icon->gameObject()->getComponent<eng::ui::Picture>())
            if (s >= 0 && s < static_cast<int>(sprite.size())) picture->setSprite(sprite[static_cast<std::size_t>(s)]);
        // Puts tiles from the third on into look 1; LevelUpRefreshTargetIcon afterwards turns the
        // third back to look 0.
        if (i >= 2) {
            if (eng::Transform* look = ChildOf(icon, 0))
                if (auto* sw = look->gameObject()->getComponent<VornUtils::UISwitchChild>()) sw->index(1);
        }
    }
    if (eng::Transform* highlight = ChildOf(ChildOf(strip, 2), 2)) highlight->gameObject()->setActive(false);
    // The tile of the level's own row is the goal; a strip built without the mark has none to show.
    for (int i = 0; i < strip->childCount(); ++i)
        if (eng::Transform* goal = strip->child(i)->find("Goal")) goal->gameObject()->setActive(i + rowShift == level);
}

void UIGameWnd::LevelUpRefreshTargetIcon() {
    eng::GameObject* grid = targetIconGrid.get();
    if (!grid) return;
    eng::Transform* strip = grid->transform();
    // A slide under way (the level begins) goes on from here.
    strip->setLocalPosition({-272.0f, 0.0f, 0.0f});
    // Has to come before the changes below, because it hides the third tile's highlight and sets
    // its look to 1, and both are then reversed.
    RefreshTargetIcon();
    if (eng::Transform* one = ChildOf(strip, 1)) {
        one->setLocalScale(eng::Vec3::one());
        if (eng::Transform* h = ChildOf(one, 2)) h->gameObject()->setActive(false);
    }
    if (eng::Transform* two = ChildOf(strip, 2)) {
        if (eng::Transform* h = ChildOf(two, 2)) h->gameObject()->setActive(true);
        two->setLocalScale({1.2f, 1.2f, 1.2f});
        if (eng::Transform* look = ChildOf(two, 0))
            if (auto* sw = look->gameObject()->getComponent<VornUtils::UISwitchChild>()) sw->index(0);
    }
}

void UIGameWnd::DoTargetMoveAni() {
    if (eng::GameObject* grid = targetIconGrid.get()) eng::tween::moveLocalX(grid->transform(), kTargetSlideX, 1.0f);
}

void UIGameWnd::OnFreshPoint() {
    const GameSave::SaveData& data = GameSave::Data();
    if (!chips::AnyTaskOpen(data.Level)) return;  // the dot keeps the look the scene gives it
    if (eng::GameObject* dot = pointIma.get()) dot->setActive(chips::AnyTaskClaimable(data));
}

int UIGameWnd::GetComboCoin(int combo) const { return CsvManager::GetComboCoin(combo); }

void UIGameWnd::SetCoreNub(eng::Vec3 pos, int ComboNub) {
    combonub = ComboNub;
    const int step = ScoreStep(coreLevel);
    // With a step of 10, a combo of 3 adds 30 to both counters. nowNub is the running score that
    // gets saved; barnub covers the current core level and returns to 0 in NextCoreNub.
    nowNub += ComboNub * step;
    barnub += ComboNub * step;

    eng::GameObject* parent = GuiTransfom.get();
    if (gui_coreNub_txt && parent) {
        eng::GameObject* label = eng::instantiate(gui_coreNub_txt, parent->transform());
        label->setActive(true);
        auto* node = label->getComponent<eng::ui::RectNode>();
        eng::Vec2 at{0, 0};
        // Without a window manager the merge's place cannot be converted, and the label starts
        // from the parent's anchor point instead.
        if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get()) at = AnchoredAt(node, ui->WorldToUgui(pos));
        at.y += 150.0f;
        if (node) node->setAnchoredPosition(at);
        // Shows the coins the table gives for this combo, not the score added above.
        if (auto* text = label->getComponentInChildren<eng::ui::Label>(true))
            text->setText("+" + std::to_string(GetComboCoin(ComboNub)));
        eng::Transform* t = label->transform();
        t->setLocalScale({0.5f, 0.5f, 0.5f});
        eng::Ref<eng::GameObject> ref(label);
        auto* group = label->getComponent<eng::ui::OpacityGroup>();
        eng::Ref<eng::ui::OpacityGroup> groupRef(group);
        eng::tween::TweenSequence seq = eng::tween::sequence();
        // The label grows from half to full size in 0.3 s, rests until 0.5 s, then rises 200 units
        // while fading out, and is gone at 1 s.
        seq.append(eng::tween::scale(t, 1.0f, 0.3f));
        seq.insert(0.5f, eng::tween::tweenFloat([groupRef] { return groupRef ? groupRef->alpha() : 0.0f; },
                                                [groupRef](float a) { if (groupRef) groupRef->setAlpha(a); }, 0.0f,
                                                0.5f)
                             .target(label));
        if (node) {
            eng::Ref<eng::ui::RectNode> nodeRef(node);
            seq.insert(0.5f, eng::tween::tweenVec2(at, {at.x, at.y + 200.0f}, 0.5f,
                                                   [nodeRef](eng::Vec2 p) { if (nodeRef) nodeRef->setAnchoredPosition(p); })
                                 .target(label));
        }
        seq.target(label);
        // Removes the copy made for this merge; without it every merge would leave an invisible
        // label under the parent.
        seq.onComplete([ref] {
            if (eng::GameObject* go = ref.get()) eng::destroy(go);
        });
    }

    // Each merge starts the display time afresh, so praise waits until a chain has ended.
    comboShowTime = kComboShowSeconds;
    // A punch cut short leaves the text at some in-between scale. It is stopped and the scale set
    // back to one, or quick merges would build on each other and leave the text too large or too
    // small.
    eng::tween::kill(kComboTweenId);
    eng::ui::Label* comboText = comboNub_Txt.get();
    if (comboText) comboText->transform()->setLocalScale(eng::Vec3::one());
    if (eng::GameObject* img = comboImgeObj.get()) {
        // A punch under way is left to finish, so this picture needs no reset of its scale.
        if (!eng::tween::isTweening(img->transform()))
            eng::tween::punchScale(img->transform(), {0.15f, -0.3f, 0.15f}, 0.3f, 1, 1.0f);
    }
    if (comboText) {
        eng::tween::punchScale(comboText->transform(), {0.8f, 0.8f, 0.8f}, 0.5f, 1, 1.0f).id(kComboTweenId);
        comboText->setText("X" + std::to_string(ComboNub));
    }
    if (eng::GameObject* combo = ComboObj.get()) combo->setActive(true);
    Reflash();
}

void UIGameWnd::Reflash() {
    // The best score only rises here, and both scores are written together, so the saved best is
    // not below the saved current score.
    BestNub = std::max(BestNub, nowNub);
    GameSave::SaveData& data = GameSave::Data();
    data.NowCore = nowNub;
    data.BestCore = BestNub;
    GameSave::Save();
}

void UIGameWnd::NextCoreNub() {
    coreLevel += 1;
    GameSave::Data().CoreLevel = coreLevel;
    GameSave::Save();
    // Only the level's own progress starts again; nowNub carries on across core levels.
    barnub = 0;
    targetNub = TargetFor(coreLevel);
}

void UIGameWnd::onUpdate() {
    // A pause holds both timers, so neither the combo display nor the loss countdown runs on
    // behind an open window that pauses the game.
    if (GameRoot::IsGamePaused) return;
    const float dt = eng::Time::deltaTime();
    if (comboShowTime > 0) {
        comboShowTime -= dt;
        if (eng::GameObject* combo = ComboObj.get()) combo->setActive(true);
        // Reached once per chain, as the outer test fails from the next frame on. The last combo
        // picks the praise: 5 or more takes pictures 3 to 6, 3 or 4 takes 0 to 2, and less shows
        // none.
        if (comboShowTime <= 0) {
            if (eng::GameObject* combo = ComboObj.get()) combo->setActive(false);
            if (combonub >= 5) {
                ShowPraise(VornUtils::MyRandom::Instance().Range(3, 7));
            } else if (combonub >= 3) {
                ShowPraise(VornUtils::MyRandom::Instance().Range(0, 3));
            }
        }
    }
    const BlockManager* arena = BlockManager::Instance;
    if (arena && arena->BlockOutSide) {
        if (auto* roll = _loserollNub.get()) roll->gameObject()->setActive(true);
        // After the countdown ends the timer stays at or below zero, so the loss window is opened
        // once and not every frame. It can run again only after the arena has reported no block
        // outside, which refills it.
        if (loseTimer > 0) {
            loseTimer -= dt;
            // The last step can go below zero, for example 0.01 less a frame of 0.02, and the
            // display should end at 0.
            if (auto* roll = _loserollNub.get()) roll->targetValue(std::max(loseTimer, 0.0f));
            if (loseTimer <= 0) {
                if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get()) {
                    ui->OpenWindow<UILoseWnd>([](UILoseWnd* lose) { lose->Init(); });
                } else {
                    eng::log::error(kLogContext, "no window manager in the scene; the loss is not shown");
                }
            }
        }
    } else {
        loseTimer = kLoseSeconds;
        if (auto* roll = _loserollNub.get()) roll->gameObject()->setActive(false);
    }
}

void UIGameWnd::ShowPraise(int index) {
    // Recorded before the widget is looked up, so the choice is kept even when nothing can show
    // it.
    lastPraise_ = index;
    VornUtils::UIFrameIndex* praise = _uiFrameIndex.get();
    if (!praise) return;
    praise->index(index);
    eng::Transform* t = praise->transform();
    praise->gameObject()->setActive(true);
    t->setLocalScale(eng::Vec3::one());
    eng::tween::kill(t);
    eng::tween::TweenSequence seq = eng::tween::sequence();
    // Slides in for 0.2 s, punches for 0.7 s and leaves in 0.35 s, 1.25 s in all.
    seq.append(eng::tween::moveLocalY(t, 380.0f, 0.2f).ease(eng::tween::Ease::OutBack));
    seq.append(eng::tween::punchScale(t, {0.4f, 0.6f, 0.4f}, 0.7f, 4, 1.0f));
    // Off the top of the HUD in its own units (screen pixels would stop it half
    // in view on a screen smaller than the layout's).
    const eng::Transform* parent = t->parent();
    const eng::ui::RectNode* area = parent ? parent->gameObject()->getComponent<eng::ui::RectNode>() : nullptr;
    // Half the height, as the move is measured from the parent's middle: a HUD 1920 high gives
    // 960, and the praise leaves for 1460. The screen's height serves only when the parent has no
    // rectangle.
    const float top = area ? area->size().y / 2.0f : static_cast<float>(eng::Screen::height()) / 2.0f;
    seq.append(eng::tween::moveLocalY(t, top + 500.0f, 0.35f));
    seq.target(t);
}

// Moves the icon strip left one step every 3 s and returns it to the start after kCarouselMoves
// steps. The strip is looked up again after each wait, as it may have been destroyed meanwhile,
// and its absence ends the sequence.
eng::Sequence UIGameWnd::Carousel() {
    co_await eng::wait(3.0);
    int moves = 0;
    while (true) {
        eng::GameObject* grid = TXIconGrid.get();
        if (!grid) co_return;
        eng::Transform* t = grid->transform();
        // The step is measured from where the strip stands. The slide takes 1 s and the wait below
        // 3 s, so it has finished before the next one reads the position and the steps do not
        // drift.
        eng::tween::moveLocalX(t, t->localPosition().x - kCarouselStep, 1.0f);
        ++moves;
        if (moves >= kCarouselMoves) {
            // Lets the last slide finish before the jump back.
            co_await eng::wait(1.0);
            if (eng::GameObject* g = TXIconGrid.get()) {
                // A slide still in its last frame would otherwise overwrite the reset position.
                eng::tween::kill(g->transform());
                g->transform()->setLocalPosition({0, 0, 0});
            }
            moves = 0;
        }
        co_await eng::wait(3.0);
    }
}

void UIGameWnd::OnGetPiece(int pieceId, int pieceCount) { eng::startSequence(this, PieceFly(pieceId, pieceCount)); }

eng::Sequence UIGameWnd::PieceFly(int pieceId, int pieceCount) {
    co_await eng::wait(1.0);
    VornUtils::UIImageFlyTo* fly = imagePieceFlyTo.get();
    // No pieces fly no chips: a count of 0 would ask the widget for its default burst.
    if (!fly || pieceCount <= 0) co_return;
    // Copies the pool makes during the burst would show the template's chip: make them now.
    if (VornUtils::BhvEasyPool* pool = fly->bhvEasyPool.get()) {
        std::vector<eng::GameObject*> taken;
        // All copies are taken before any is returned. Returning each at once could hand out the
        // same one again and leave the pool with a single copy.
        for (int i = 0; i < pieceCount; ++i) taken.push_back(pool->Get());
        for (eng::GameObject* copy : taken) pool->Put(copy);
    }
    for (VornUtils::UIFrameIndex* frame : fly->gameObject()->getComponentsInChildren<VornUtils::UIFrameIndex>(true))
        frame->index(pieceId);
    VornUtils::Audio::AudioManager& audio = VornUtils::Audio::AudioManager::Instance();
    // At most five sounds, 0.2 s apart: three pieces sound at 1.0, 1.2 and 1.4 s, and twenty stop
    // after the one at 1.8 s.
    for (int k = 0; k < std::min(pieceCount, 5); ++k) audio.DelayPlay(1.0f + 0.2f * static_cast<float>(k), "piece");
    // Without a chip button the pieces head for the widget's own place.
    const eng::Vec3 to = chipBtn ? chipBtn->transform()->position() : fly->transform()->position();
    fly->Emit(transform()->position(), to, pieceCount, 0);
}

// Serves all the HUD buttons and tells them apart by the object's name, so renaming one in the
// scene also needs a change here.
void UIGameWnd::OnClickBtn(eng::GameObject* trans) {
    if (!trans) return;
    eng::Transform* t = trans->transform();
    // Read before the first punch starts, because that punch would itself count as a running tween
    // and the check for the spin button would then fail.
    const bool atRest = !eng::tween::isTweening(t);
    if (atRest) eng::tween::punchScale(t, {-0.2f, -0.2f, -0.2f}, 0.3f, 1, 0.0f).ease(eng::tween::Ease::Linear);
    Audio("btn_click");
    const std::string& name = trans->name();
    if (name == "spinbtn") {
        // The second punch starts from the same rest scale as the first, so the
        // button ends where it began; a press during a punch adds none.
        if (atRest) eng::tween::punchScale(t, {0.1f, 0.1f, 0.1f}, 0.2f, 2, 2.0f);
        if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get())
            ui->OpenWindow<UIPrize>([](UIPrize* w) { w->Init(); });
        return;
    }
    if (name == "slotsbtn") {
        eng::tween::punchScale(t, {0.1f, 0.1f, 0.1f}, 0.2f, 2, 2.0f);
        if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get())
            ui->OpenWindow<UISlotsWnd>([](UISlotsWnd* w) { w->Init(); });
        return;
    }
    if (name == "HummerBtn") {
        rewards::PressHammer(*this);
        return;
    }
    if (name == "BoomBtn") {
        rewards::PressBomb(*this);
        return;
    }
    if (name == "chipBtn" || name == "dailyBtn") {
        // Both buttons open the same window, and the flag tells it whether the daily one was
        // pressed.
        const bool isSign = name == "dailyBtn";
        if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get())
            ui->OpenWindow<UIChipExchangeWnd>([isSign](UIChipExchangeWnd* w) { w->Init(isSign); });
        return;
    }
    if (name == "scratchbtn") {
        if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get())
            ui->OpenWindow<UITicket>([](UITicket* w) { w->Init(); });
        return;
    }
    if (name == "SetingBtn") {
        if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get())
            ui->OpenWindow<UISetWnd>([](UISetWnd* w) { w->Init(); });
        return;
    }
    // The windows behind the other buttons come with their own work.
    eng::log::infof(kLogContext, "{}: not available yet", name);
}
