#include "scenes/reward_windows.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/tables/block_config.h"
#include "engine/render/material.h"
#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/sprite.h"
#include "framework/i18n/i18n.h"
#include "framework/pools/bhv_easy_pool.h"
#include "framework/widgets/ui_display_list.h"
#include "framework/widgets/ui_frame_index.h"
#include "framework/widgets/ui_image_fly_to.h"
#include "framework/widgets/ui_roll_number.h"
#include "framework/widgets/ui_switch_child.h"
#include "scenes/localised_label.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/ui_level_done.h"
#include "ui/rewards/ui_level_up.h"
#include "ui/rewards/ui_tar_level_wnd.h"
#include "ui/rewards/ui_lose_wnd.h"
#include "ui/rewards/ui_money_wnd.h"
#include "ui/rewards/ui_tar_done_wnd.h"

namespace cubemerge {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Transform;
namespace make = eng::ui::make;
using VornUtils::StringTool::VALUE_TYPE;

const Color kInk{0.16f, 0.18f, 0.28f, 1};
const Color kGold{1.0f, 0.80f, 0.20f, 1};
const Color kGreen{0.30f, 0.85f, 0.45f, 1};
const Color kCountdownRed{1.0f, 0.30f, 0.28f, 1};
const Color kDeclineInk{0.30f, 0.32f, 0.40f, 1};

eng::ui::RectNode* rectOf(eng::Component* c) { return c->gameObject()->getComponent<eng::ui::RectNode>(); }

template <class C>
C* place(C* c, Vec2 anchor, Vec2 position, Vec2 size) {
    eng::ui::RectNode* r = rectOf(c);
    r->setAnchor(anchor);
    r->setPivot({0.5f, 0.5f});
    r->setSize(size);
    r->setAnchoredPosition(position);
    return c;
}

eng::ui::Label* text(Transform* parent, const std::string& name, const std::string& s, int size, Color color,
                     Vec2 anchor, Vec2 at, Vec2 box) {
    eng::ui::Label* l = make::label(parent, name, s, size, color);
    l->setAlignment(eng::ui::TextAnchor::MiddleCenter);
    l->raycastTarget = false;
    localise(l);
    return place(l, anchor, at, box);
}

eng::ui::Picture* image(Transform* parent, const std::string& name, const char* sprite, Vec2 anchor, Vec2 at,
                        Vec2 box, Color color = Color::white()) {
    eng::ui::Picture* p = make::picture(parent, name, sprite ? eng::ui::loadSprite(sprite) : nullptr, color);
    p->raycastTarget = false;
    return place(p, anchor, at, box);
}

// A button with a white bold caption; greyed and inert when its window is not built yet.
eng::ui::PushButton* button(Transform* parent, const std::string& name, const std::string& caption,
                            const char* sprite, Vec2 anchor, Vec2 at, Vec2 box, int fontSize = 48,
                            bool available = true) {
    eng::ui::SpritePtr look = eng::ui::loadSprite(available ? sprite : "ui/button_gray");
    eng::ui::PushButton* b = make::button(parent, name, caption, look);
    place(b, anchor, at, box);
    if (eng::Transform* c = b->transform()->find("Text"))
        if (auto* l = c->gameObject()->getComponent<eng::ui::Label>()) {
            l->setColor(available ? Color::white() : Color{0.85f, 0.85f, 0.88f, 1});
            l->setFontSize(fontSize);
            l->setFontStyle(eng::ui::FontStyle::Bold);
            l->raycastTarget = false;
            localise(l);
        }
    b->setInteractable(available);
    return b;
}

// An icon button of the HUD; without its window it is greyed and does nothing.
eng::ui::PushButton* iconButton(Transform* parent, const std::string& name, const char* icon, Vec2 anchor, Vec2 at,
                                bool available) {
    eng::ui::PushButton* b = button(parent, name, "", "ui/button_round", anchor, at, {150, 150}, 40, available);
    eng::ui::SpritePtr sprite = eng::ui::loadSprite(icon);
    if (!available && sprite) sprite = eng::ui::greyscaleSprite(sprite);
    eng::ui::Picture* p = make::picture(b->transform(), "Icon", sprite);
    p->raycastTarget = false;
    place(p, {0.5f, 0.5f}, {0, 0}, {100, 100});
    return b;
}

eng::ui::Picture* redDot(Transform* parent) {
    eng::ui::Picture* dot = image(parent, "RedDot", nullptr, {1, 1}, {-18, -18}, {36, 36}, Color{0.95f, 0.2f, 0.2f, 1});
    dot->gameObject()->setActive(false);
    return dot;
}

VornUtils::UIRollNumber* roller(eng::ui::Label* label, VALUE_TYPE type, const std::string& format = "{{0}}") {
    auto* roll = label->gameObject()->addComponent<VornUtils::UIRollNumber>();
    roll->textLabel = label;
    roll->valueType = type;
    roll->formatTemplate = format;
    roll->lerpValue = 0.15f;
    return roll;
}

constexpr const char* kFlyCoin = "ui/parts/FlyCoin";
constexpr const char* kFlyGreenCoin = "ui/parts/FlyGreenCoin";
constexpr const char* kFlyChip = "ui/parts/FlyChip";
constexpr const char* kFloatingLabel = "ui/parts/FloatingCoinLabel";

eng::GameObject* flyingPicture(const char* sprite) {
    eng::ui::Picture* p = make::picture(nullptr, "Image", eng::ui::loadSprite(sprite));
    p->raycastTarget = false;
    place(p, {0.5f, 0.5f}, {0, 0}, {72, 72});
    return p->gameObject();
}

eng::GameObject* flyingChip() {
    eng::GameObject* go = flyingPicture("ui/prize_chip");
    auto* frame = go->addComponent<VornUtils::UIFrameIndex>();
    std::vector<eng::ui::SpritePtr> chips;
    for (int i = 0; i < 9; ++i) chips.push_back(eng::ui::loadSprite("ui/prize_" + std::to_string(i)));
    frame->SetSprites(chips);
    return go;
}

eng::GameObject* floatingLabel() {
    eng::ui::RectNode* node = make::node(nullptr, "gui_coreNub_txt");
    place(node, {0.5f, 0.5f}, {0, 0}, {320, 90});
    node->gameObject()->addComponent<eng::ui::OpacityGroup>()->blocksRaycasts = false;
    text(node->transform(), "Text", "+10", 64, kGold, {0.5f, 0.5f}, {0, 0}, {320, 90});
    return node->gameObject();
}

// A burst of pictures flying to target, from a pool of copies of the template at path.
VornUtils::UIImageFlyTo* flyTo(Transform* parent, const std::string& name, const char* path, eng::GameObject* target,
                               int count) {
    eng::ui::RectNode* node = make::node(parent, name);
    place(node, {0.5f, 0.5f}, {0, 0}, {10, 10});
    eng::GameObject* go = node->gameObject();
    auto* pool = go->addComponent<VornUtils::BhvEasyPool>();
    pool->cloneObject = eng::templates::get(path);
    pool->initCacheSize = count;
    auto* fly = go->addComponent<VornUtils::UIImageFlyTo>();
    fly->bhvEasyPool = pool;
    fly->targetObject = target;
    fly->emitCount = count;
    fly->duration = 0.6f;
    fly->moveDelayTime = 0.2f;
    fly->emitTime = 0.03f;
    return fly;
}

// A picture drawn from a word, for the praise pictures.
eng::ui::SpritePtr wordSprite(const std::string& word, Color color) {
    return eng::ui::makeSprite(BlockPngConfig::MakePicture(word, 256, color));
}

void closeByCode(WindowSkeleton& w) {
    w.pop->isAutoEndAnimate = false;
    w.pop->isFadeOutDisable = true;
    w.pop->isFadeOutDestroy = false;
}

// ---- currency bar ----------------------------------------------------------

eng::GameObject* buildMoneyBar() {
    eng::ui::RectNode* rootNode = make::node(nullptr, "UIMoneyWnd");
    rootNode->stretchToParent();
    eng::GameObject* root = rootNode->gameObject();
    root->setActive(false);
    Transform* t = root->transform();
    auto* bar = root->addComponent<UIMoneyWnd>();

    auto* coinPill = image(t, "CoinBar", "ui/bar_bg", {0, 1}, {250, -80}, {420, 96});
    auto* coinIcon = image(coinPill->transform(), "CoinIcon", "ui/coin", {0, 0.5f}, {40, 0}, {96, 96});
    auto* coinText = text(coinPill->transform(), "CoinNub", "0", 46, Color::white(), {0.5f, 0.5f}, {30, 0}, {300, 80});
    bar->_uiRollCoinNub = roller(coinText, VALUE_TYPE::THOUSAND_SEPARATOR);

    auto* greenPill = image(t, "GreenBar", "ui/bar_bg", {1, 1}, {-250, -80}, {420, 96});
    auto* greenIcon = image(greenPill->transform(), "GreenIcon", "ui/green_coin", {0, 0.5f}, {40, 0}, {96, 96});
    auto* greenText = text(greenPill->transform(), "GreenNub", "$0.00", 46, Color::white(), {0.5f, 0.5f}, {30, 0},
                           {300, 80});
    bar->_uiRollGreenNub = roller(greenText, VALUE_TYPE::FIXED_2, "${{0}}");

    // The cash-out buttons: their windows come later.
    auto* cashOut = button(t, "TXbarBtn", "$bar_cash_out", "ui/button_green", {1, 1},
                           {-250, -175}, {300, 76}, 34, false);
    auto* usdText = text(cashOut->transform(), "UsdNub", "$0.00", 30, Color{0.85f, 0.85f, 0.88f, 1}, {0.5f, 0},
                         {0, -22}, {300, 40});
    bar->_uiRollUsdNub = roller(usdText, VALUE_TYPE::FIXED_2, "${{0}}");
    button(t, "GreenTXBtn", "$bar_exchange", "ui/button_orange", {0, 1}, {250, -175},
           {300, 76}, 34, false);
    eng::Ref<UIMoneyWnd> ref(bar);
    for (const char* name : {"TXbarBtn", "GreenTXBtn"}) {
        auto* b = t->find(name)->gameObject()->getComponent<eng::ui::PushButton>();
        b->addClickHandler([ref](eng::GameObject& pressed) { if (UIMoneyWnd* w = ref.get()) w->OnClickBtn(&pressed); });
    }
    bar->_CoinFly = flyTo(t, "CoinFly", kFlyCoin, coinIcon->gameObject(), 8);
    bar->_grennFly = flyTo(t, "GreenFly", kFlyGreenCoin, greenIcon->gameObject(), 8);
    root->setActive(true);
    return root;
}

// ---- main HUD --------------------------------------------------------------

// Tier pictures of the target strip and the level-complete window: a tile in
// the cube's colour with a dark face, so the number written on it reads on
// every tier colour and is shown once. Picture i is ladder row i + 2, as the
// HUD counts them.
constexpr int kFirstTileRow = 2;
constexpr int kTileRows = 40;

std::string hexOf(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

std::vector<eng::ui::SpritePtr> tierTiles() {
    std::vector<eng::ui::SpritePtr> tiles;
    std::shared_ptr<BlockMat> colours = BlockMat::Load();
    std::map<std::string, eng::ui::SpritePtr> byColour;
    for (int row = kFirstTileRow; row < kFirstTileRow + kTileRows; ++row) {
        const eng::MaterialPtr m = colours ? colours->ForRow(row) : nullptr;
        const std::string colour = hexOf(m ? m->color() : Color{0.6f, 0.6f, 0.7f, 1});
        eng::ui::SpritePtr& tile = byColour[colour];
        if (!tile) {
            const std::string svg = fmt::format(
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">)"
                R"(<rect x="5" y="10" width="118" height="113" rx="26" fill="#2b2340"/>)"
                R"(<rect x="5" y="5" width="118" height="113" rx="26" fill="{}" stroke="#2b2340" stroke-width="6"/>)"
                R"(<rect x="18" y="18" width="92" height="87" rx="17" fill="#2B3A66"/></svg>)",
                colour);
            tile = eng::ui::spriteFromSvg(svg, "tier_tile_" + colour.substr(1), 2);
        }
        tiles.push_back(tile);
    }
    return tiles;
}

// A number written on a tier tile: bold white, shrunk to fit long ones ("256Oc").
eng::ui::Label* tileNumber(Transform* tile, Vec2 box, int maxSize) {
    eng::ui::Label* l = text(tile, "Num", "", maxSize, Color::white(), {0.5f, 0.5f}, {0, 2}, box);
    l->setFontStyle(eng::ui::FontStyle::Bold);
    l->setBestFitRange(20, maxSize);
    l->setBestFit(true);
    return l;
}

void targetStrip(UIGameWnd* hud, Transform* t) {
    eng::ui::RectNode* holder = make::node(t, "TargetHolder");
    place(holder, {0.5f, 1}, {0, -320}, {1080, 180});
    eng::ui::RectNode* strip = make::node(holder->transform(), "targetIconGrid");
    place(strip, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hud->targetIconGrid = strip->gameObject();
    constexpr float kSpacing = 225;
    hud->sprite = tierTiles();
    for (int i = 0; i < 5; ++i) {
        auto* icon = image(strip->transform(), "Icon" + std::to_string(i), nullptr, {0.5f, 0.5f},
                           {kSpacing * static_cast<float>(i), 0}, {136, 136});
        eng::ui::RectNode* look = make::node(icon->transform(), "Look");
        place(look, {0.5f, 0.5f}, {0, 0}, {136, 136});
        auto* sw = look->gameObject()->addComponent<VornUtils::UISwitchChild>();
        image(look->transform(), "Open", nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color{1, 1, 1, 0});
        // The lock hangs off the tile's corner, clear of its number.
        image(look->transform(), "Locked", "ui/icon_lock", {1, 0}, {-6, 6}, {52, 52});
        sw->index(0);
        tileNumber(icon->transform(), {108, 78}, 54);
        auto* highlight = image(icon->transform(), "Highlight", "ui/icon_star", {0.5f, 1}, {0, 20}, {60, 60}, kGold);
        highlight->gameObject()->setActive(false);
    }
}

eng::GameObject* buildHud() {
    eng::ui::RectNode* rootNode = make::node(nullptr, "UIGameWnd");
    rootNode->stretchToParent();
    eng::GameObject* root = rootNode->gameObject();
    root->setActive(false);
    Transform* t = root->transform();
    auto* hud = root->addComponent<UIGameWnd>();

    targetStrip(hud, t);

    // The cash-out carousel under the bar.
    eng::ui::RectNode* window = make::node(t, "TXWindow");
    place(window, {0.5f, 1}, {0, -175}, {227, 90});
    window->gameObject()->addComponent<eng::ui::RectClip>();
    eng::ui::RectNode* icons = make::node(window->transform(), "TXIconGrid");
    place(icons, {0.5f, 0.5f}, {0, 0}, {10, 10});
    for (int i = 0; i < 10; ++i)
        image(icons->transform(), "Cash" + std::to_string(i), i % 2 ? "ui/cash" : "ui/icon_cash_out", {0.5f, 0.5f},
              {227.0f * static_cast<float>(i), 0}, {80, 80});
    hud->TXIconGrid = icons->gameObject();

    // Combo counter, praise and the floating labels.
    eng::ui::RectNode* combo = make::node(t, "ComboObj");
    place(combo, {0.5f, 1}, {0, -560}, {400, 160});
    image(combo->transform(), "combo_img", "ui/icon_star", {0.5f, 0.5f}, {-110, 0}, {130, 130}, kGold);
    hud->comboNub_Txt = text(combo->transform(), "ComboNub", "X1", 84, kGold, {0.5f, 0.5f}, {60, 0}, {240, 130});
    hud->ComboObj = combo->gameObject();
    combo->gameObject()->setActive(false);

    auto* praise = image(t, "Praise", nullptr, {0.5f, 0.5f}, {0, 380}, {420, 420});
    auto* frames = praise->gameObject()->addComponent<VornUtils::UIFrameIndex>();
    frames->targetImage = praise;
    const char* words[7][2] = {{"praise_good", "Good"},       {"praise_nice", "Nice"},
                               {"praise_great", "Great"},     {"praise_cool", "Cool!"},
                               {"praise_super", "Super!"},    {"praise_amazing", "Amazing!"},
                               {"praise_unreal", "Unreal!"}};
    std::vector<eng::ui::SpritePtr> pictures;
    for (auto& w : words) pictures.push_back(wordSprite(VornUtils::I18n::I18N::Instance().GetValue(w[0], w[1]), kGold));
    frames->SetSprites(pictures);
    praise->gameObject()->setActive(false);
    hud->_uiFrameIndex = frames;

    eng::ui::RectNode* labels = make::node(t, "GuiTransfom");
    labels->stretchToParent();
    hud->GuiTransfom = labels->gameObject();
    hud->gui_coreNub_txt = eng::templates::get(kFloatingLabel);

    // Side buttons: the windows behind them come later.
    eng::Ref<UIGameWnd> ref(hud);
    auto bind = [ref](eng::ui::PushButton* b) {
        b->addClickHandler([ref](eng::GameObject& pressed) { if (UIGameWnd* w = ref.get()) w->OnClickBtn(&pressed); });
    };
    // Below the target strip.
    const float top = -476, step = -164;
    bind(iconButton(t, "spinbtn", "ui/icon_spin", {0, 1}, {100, top}, false));
    bind(iconButton(t, "slotsbtn", "ui/icon_slots", {0, 1}, {100, top + step}, false));
    bind(iconButton(t, "scratchbtn", "ui/icon_ticket", {0, 1}, {100, top + 2 * step}, false));
    auto* chip = iconButton(t, "chipBtn", "ui/icon_chip_exchange", {1, 1}, {-100, top}, false);
    bind(chip);
    hud->chipBtn = chip->gameObject();
    hud->pointIma = redDot(chip->transform())->gameObject();
    auto* daily = iconButton(t, "dailyBtn", "ui/icon_calendar", {1, 1}, {-100, top + step}, false);
    bind(daily);
    hud->signPointIma = redDot(daily->transform())->gameObject();
    bind(iconButton(t, "SetingBtn", "ui/icon_settings", {1, 1}, {-100, top + 2 * step}, false));

    // Props: stock or a video offer; the press itself comes with the props.
    struct Prop {
        const char* name;
        const char* icon;
        Vec2 anchor;
        float x;
    };
    for (const Prop& p : {Prop{"HummerBtn", "ui/hammer", {0, 0.5f}, 100}, Prop{"BoomBtn", "ui/bomb", {1, 0.5f}, -100}}) {
        // Above the arena's target badge, which stands low on the left.
        eng::ui::PushButton* b = iconButton(t, p.name, p.icon, p.anchor, {p.x, -40}, true);
        bind(b);
        eng::ui::RectNode* looks = make::node(b->transform(), "Looks");
        // At the button's top corner, clear of the target badge below the hammer.
        place(looks, {1, 1}, {-14, -14}, {60, 60});
        auto* sw = looks->gameObject()->addComponent<VornUtils::UISwitchChild>();
        auto* stockBg = image(looks->transform(), "Stock", nullptr, {0.5f, 0.5f}, {0, 0}, {60, 60}, kGreen);
        auto* stock = text(stockBg->transform(), "Nub", "1", 40, Color::white(), {0.5f, 0.5f}, {0, 0}, {60, 60});
        image(looks->transform(), "Video", "ui/icon_video", {0.5f, 0.5f}, {0, 0}, {60, 60});
        sw->index(0);
        if (std::string(p.name) == "HummerBtn") {
            hud->_HummerChild = sw;
            hud->HummerNub_Txt = stock;
        } else {
            hud->_BoomChild = sw;
            hud->BoomNub_Txt = stock;
        }
    }

    hud->imagePieceFlyTo = flyTo(t, "PieceFly", kFlyChip, chip->gameObject(), 5);

    // Lose countdown, last so it draws over the HUD's own flights. It stands
    // over the pile, where the eyes are: bold and outlined to read on any
    // cube's colour and number; its box holds "15" at full size.
    auto* lose = text(t, "LoseCountdown", "15", 150, kCountdownRed, {0.5f, 0.5f}, {0, 120}, {400, 190});
    lose->setFontStyle(eng::ui::FontStyle::Bold);
    auto* outline = lose->gameObject()->addComponent<eng::ui::LabelOutline>();
    outline->setColor(kInk);
    outline->setDistance({5, 5});
    hud->_loserollNub = roller(lose, VALUE_TYPE::INTEGER);
    // A countdown shows the time left: no roll up from the last value shown.
    hud->_loserollNub->lerpValue = 1.0f;
    hud->loseTimer = UIGameWnd::kLoseSeconds;
    lose->gameObject()->setActive(false);

    root->setActive(true);
    return root;
}

// ---- level reward window ---------------------------------------------------

eng::GameObject* buildLevelDone() {
    WindowSkeleton w = buildWindowSkeleton("UILevelDone");
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UILevelDone>();
    wnd->_uipoAnimate = w.pop;
    Transform* c = w.content;

    eng::ui::RectNode* effects = make::node(c, "Effects");
    effects->stretchToParent();
    // A glow behind the coin and two stars in the top corners.
    image(effects->transform(), "Rays", "ui/wheel_light", {0.5f, 0.5f}, {-230, -40}, {340, 340}, Color{1, 0.9f, 0.5f, 0.45f});
    image(effects->transform(), "Sparks", "ui/icon_star", {0, 1}, {70, -70}, {70, 70}, kGold);
    image(effects->transform(), "Stars", "ui/icon_star", {1, 1}, {-70, -70}, {70, 70}, kGold);
    auto* list = effects->gameObject()->addComponent<VornUtils::UIDisplayList>();
    list->SetDisplay(std::vector<int>{});
    wnd->_uiDisPlayList = list;

    eng::ui::RectNode* title = make::node(c, "titleGrid");
    place(title, {0.5f, 1}, {0, -230}, {860, 360});
    auto* titles = title->gameObject()->addComponent<VornUtils::UISwitchChild>();
    eng::ui::RectNode* done = make::node(title->transform(), "LevelTitle");
    done->stretchToParent();
    auto* tier = image(done->transform(), "Tier", nullptr, {0.5f, 0.5f}, {0, -30}, {220, 220});
    tileNumber(tier->transform(), {170, 120}, 84)->gameObject()->setName("Nub");
    text(done->transform(), "Title", "$lvdone_title", 72, kInk, {0.5f, 1}, {0, -30},
         {860, 100});
    eng::ui::RectNode* bonus = make::node(title->transform(), "BonusTitle");
    bonus->stretchToParent();
    text(bonus->transform(), "Title", "$lvdone_bonus_title", 80, kInk, {0.5f, 0.5f},
         {0, 0}, {860, 120});
    titles->index(0);
    wnd->titleGrid = titles;

    eng::ui::RectNode* coin = make::node(c, "coinGrid");
    place(coin, {0.5f, 0.5f}, {-230, -40}, {130, 130});
    auto* coins = coin->gameObject()->addComponent<VornUtils::UISwitchChild>();
    image(coin->transform(), "Green", "ui/green_coin", {0.5f, 0.5f}, {0, 0}, {130, 130});
    image(coin->transform(), "Coin", "ui/coin", {0.5f, 0.5f}, {0, 0}, {130, 130});
    coins->index(0);
    wnd->coinGrid = coins;
    wnd->numTex = text(c, "numTex", "+$0.00", 96, kInk, {0.5f, 0.5f}, {70, -40}, {480, 140});

    eng::Ref<UILevelDone> ref(wnd);
    wnd->getBtn = button(c, "getBtn", "$lvdone_claim", "ui/button_green", {0.5f, 0}, {0, 250},
                         {460, 140}, 60);
    wnd->getBtn->addClickHandler([ref] { if (UILevelDone* x = ref.get()) x->OnClickBtn(); });
    wnd->getBtnInGuide = button(c, "getBtnInGuide", "$lvdone_claim", "ui/button_green",
                                {0.5f, 0}, {0, 250}, {460, 140}, 60);
    wnd->doubleGetBtn = button(c, "doubleGetBtn", "$lvdone_double", "ui/button_orange",
                               {0.5f, 0}, {0, 250}, {460, 140}, 60);
    wnd->doubleGetBtn->addClickHandler([ref] { if (UILevelDone* x = ref.get()) x->OnClickDoubleGetBtn(); });
    image(wnd->doubleGetBtn->transform(), "Video", "ui/icon_video", {0, 0.5f}, {60, 0}, {70, 70});
    auto* declined = make::button(c, "doubleGetNoBtn", "$lvdone_no_thanks", nullptr,
                                  Color{1, 1, 1, 0});
    place(declined, {0.5f, 0}, {0, 100}, {420, 90});
    if (eng::Transform* l = declined->transform()->find("Text"))
        if (auto* label = l->gameObject()->getComponent<eng::ui::Label>()) {
            // Dark enough to read on the panel (7:1) once faded in; grey, so it stays second to the offer.
            label->setColor(kDeclineInk);
            label->setFontSize(44);
            localise(label);
        }
    wnd->doubleGetNoBtn = declined;
    // Every form has its way on; the plain decline stays in the template, hidden.
    wnd->noBtn = button(c, "noBtn", "$lvdone_skip", "ui/button_gray", {0.5f, 0}, {0, 100},
                        {300, 90}, 40);
    wnd->noBtn->gameObject()->setActive(false);
    for (eng::Component* b : std::initializer_list<eng::Component*>{wnd->getBtnInGuide.get(), wnd->doubleGetBtn.get(),
                                                                     declined})
        b->gameObject()->setActive(false);
    return w.root;
}

// ---- target reached --------------------------------------------------------

eng::GameObject* buildTarDone() {
    WindowLook look;
    look.contentSize = {820, 620};
    look.backdropColor = Color{0, 0, 0, 0.45f};
    WindowSkeleton w = buildWindowSkeleton("UITarDoneWnd", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UITarDoneWnd>();
    wnd->popani = w.pop;
    eng::ui::RectNode* looks = make::node(w.content, "Looks");
    looks->stretchToParent();
    auto* sw = looks->gameObject()->addComponent<VornUtils::UISwitchChild>();
    eng::ui::RectNode* target = make::node(looks->transform(), "Target");
    target->stretchToParent();
    text(target->transform(), "Title", "$tardone_target", 80, kInk, {0.5f, 0.5f}, {0, 0},
         {760, 120});
    eng::ui::RectNode* reached = make::node(looks->transform(), "Reached");
    reached->stretchToParent();
    image(reached->transform(), "Star", "ui/icon_star", {0.5f, 0.5f}, {0, 110}, {220, 220}, kGold);
    text(reached->transform(), "Title", "$tardone_reached", 78, kInk, {0.5f, 0.5f},
         {0, -120}, {780, 120});
    sw->index(0);
    wnd->switchChild = sw;
    return w.root;
}

// ---- lose and continue -----------------------------------------------------

eng::GameObject* buildLose() {
    WindowSkeleton w = buildWindowSkeleton("UILoseWnd");
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UILoseWnd>();
    wnd->_uipopanimate = w.pop;
    Transform* c = w.content;
    text(c, "Title", "$lose_title", 88, kInk, {0.5f, 1}, {0, -110}, {860, 120});
    text(c, "ScoreCaption", "$lose_score", 48, kInk, {0.5f, 1}, {0, -250}, {600, 70});
    auto* score = text(c, "Score", "0", 110, kGold, {0.5f, 1}, {0, -360}, {700, 140});
    wnd->_coreRolnub = roller(score, VALUE_TYPE::INTEGER);
    text(c, "BestCaption", "$lose_best", 44, kInk, {0.5f, 1}, {-120, -480}, {300, 70});
    wnd->BestCore = text(c, "BestCore", "0", 56, kInk, {0.5f, 1}, {120, -480}, {300, 70});

    eng::Ref<UILoseWnd> ref(wnd);
    auto bind = [ref](eng::ui::PushButton* b) {
        b->addClickHandler([ref](eng::GameObject& pressed) { if (UILoseWnd* x = ref.get()) x->OnClickBtn(&pressed); });
    };
    eng::ui::PushButton* cont = button(c, "Ad_ContinueBtn", "$lose_continue",
                                       "ui/button_orange", {0.5f, 0}, {0, 400}, {500, 140}, 60);
    image(cont->transform(), "Video", "ui/icon_video", {0, 0.5f}, {60, 0}, {70, 70});
    bind(cont);
    // The decline group: a line that pops in after a while above the start-over button.
    eng::ui::RectNode* thanks = make::node(c, "thanskBtn");
    place(thanks, {0.5f, 0}, {0, 250}, {700, 70});
    text(thanks->transform(), "Text", "$lose_no_video", 40, Color{0.45f, 0.47f, 0.55f, 1},
         {0.5f, 0.5f}, {0, 0}, {700, 70});
    thanks->gameObject()->setActive(false);
    wnd->thanskBtn = thanks->gameObject();
    eng::ui::PushButton* again = button(c, "overagainBtn", "$lose_start_over",
                                        "ui/button_blue", {0.5f, 0}, {0, 130}, {420, 110}, 48);
    bind(again);
    wnd->overagainBtn = again;
    return w.root;
}

// ---- core level up ---------------------------------------------------------

eng::GameObject* buildLevelUp() {
    WindowLook look;
    look.contentSize = {820, 900};
    WindowSkeleton w = buildWindowSkeleton("UILevelUp", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UILevelUp>();
    wnd->uIPopAnimate = w.pop;
    Transform* c = w.content;
    text(c, "Title", "$levelup_title", 88, kInk, {0.5f, 1}, {0, -120}, {760, 120});
    image(c, "Badge", "ui/icon_star", {0.5f, 1}, {0, -330}, {260, 260}, kGold);
    wnd->LevelNubTxt = text(c, "LevelNub", "2", 110, Color::white(), {0.5f, 1}, {0, -330}, {240, 140});
    image(c, "CoinIcon", "ui/coin", {0.5f, 0.5f}, {-170, -60}, {110, 110});
    wnd->coinNubTxt = text(c, "coinNub", "+0", 84, kInk, {0.5f, 0.5f}, {60, -60}, {400, 120});
    eng::ui::PushButton* b = button(c, "CloseBtn", "$levelup_claim", "ui/button_green", {0.5f, 0}, {0, 140},
                                    {460, 140}, 60);
    eng::Ref<UILevelUp> ref(wnd);
    b->addClickHandler([ref] { if (UILevelUp* x = ref.get()) x->OnClickBtn(); });
    return w.root;
}

// ---- level start -----------------------------------------------------------

eng::GameObject* buildTarLevel() {
    WindowLook look;
    look.contentSize = {820, 820};
    WindowSkeleton w = buildWindowSkeleton("UITarLevelWnd", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UITarLevelWnd>();
    wnd->popAnimate = w.pop;
    Transform* c = w.content;
    eng::ui::RectNode* effects = make::node(c, "Effects");
    effects->stretchToParent();
    image(effects->transform(), "Rays", "ui/wheel_light", {0.5f, 0.5f}, {0, 60}, {520, 520}, Color{1, 0.9f, 0.5f, 0.6f});
    auto* list = effects->gameObject()->addComponent<VornUtils::UIDisplayList>();
    list->SetDisplay(std::vector<int>{0});
    wnd->particList = list;
    text(c, "Title", "$tarlevel_title", 64, kInk, {0.5f, 1}, {0, -110}, {760, 120});
    image(c, "Target", "ui/icon_star", {0.5f, 0.5f}, {0, 60}, {240, 240}, kGold);
    eng::ui::PushButton* b = button(c, "Begin_Btn", "$tarlevel_begin", "ui/button_green", {0.5f, 0}, {0, 130},
                                    {460, 140}, 60);
    eng::Ref<UITarLevelWnd> ref(wnd);
    b->addClickHandler([ref](eng::GameObject& pressed) { if (UITarLevelWnd* x = ref.get()) x->OnClickBtn(&pressed); });
    return w.root;
}

}  // namespace

void RegisterRewardWindows() {
    eng::templates::add(kFlyCoin, [] { return flyingPicture("ui/coin"); });
    eng::templates::add(kFlyGreenCoin, [] { return flyingPicture("ui/green_coin"); });
    eng::templates::add(kFlyChip, flyingChip);
    eng::templates::add(kFloatingLabel, floatingLabel);
    eng::templates::add("ui/UIMoneyWnd", buildMoneyBar);
    eng::templates::add("ui/UIGameWnd", buildHud);
    eng::templates::add("ui/UILevelDone", buildLevelDone);
    eng::templates::add("ui/UITarDoneWnd", buildTarDone);
    eng::templates::add("ui/UILoseWnd", buildLose);
    eng::templates::add("ui/UILevelUp", buildLevelUp);
    eng::templates::add("ui/UITarLevelWnd", buildTarLevel);
}

}  // namespace cubemerge
