// The main HUD: target strip, mini-game and prop buttons, praise pictures and the lose countdown.
#include "scenes/level_cycle_windows.h"

#include <string>
#include <vector>

#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "engine/ui/sprite.h"
#include "framework/i18n/i18n.h"
#include "framework/i18n/i18n_frame_index.h"
#include "framework/widgets/ui_frame_index.h"
#include "framework/widgets/ui_switch_child.h"
#include "scenes/window_parts.h"
#include "ui/redeem/ui_sign_point.h"
#include "ui/rewards/ui_game_wnd.h"

namespace cubemerge {

using namespace parts;

namespace {

// A word in one language (English when that one has none), for pictures made ahead.
std::string textIn(const VornUtils::I18n::I18N& i18n, VornUtils::I18n::LanguageCode lang, const char* key,
                   const char* fallback) {
    for (VornUtils::I18n::LanguageCode code : {lang, VornUtils::I18n::LanguageCode::EN}) {
        auto table = i18n.Tables().find(code);
        if (table == i18n.Tables().end()) continue;
        auto it = table->second.find(key);
        if (it != table->second.end() && !it->second.empty()) return it->second;
    }
    return fallback;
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
        // The lock hangs off the tile's top corner, clear of its number and of the goal banner.
        image(look->transform(), "Locked", "ui/icon_lock", {1, 1}, {6, 6}, {48, 48});
        sw->index(0);
        tileNumber(icon->transform(), {108, 78}, 54);
        auto* highlight = image(icon->transform(), "Highlight", "ui/icon_star", {0.5f, 1}, {0, 20}, {60, 60}, kGold);
        highlight->gameObject()->setActive(false);
        // The level's goal: a ring round its tile and a "goal" banner on its
        // bottom edge (the star above marks the best tier so far). The HUD
        // shows it on the tile of the level's own row.
        eng::ui::RectNode* goal = make::node(icon->transform(), "Goal");
        place(goal, {0.5f, 0.5f}, {0, 0}, {136, 136});
        image(goal->transform(), "Ring", "ui/goal_ring", {0.5f, 0.5f}, {0, 0}, {164, 164});
        auto* flag = image(goal->transform(), "Flag", "ui/goal_flag", {0.5f, 0}, {0, 2}, {150, 46});
        eng::ui::Label* caption = text(flag->transform(), "Caption", "$hud_goal", 26, kInk, {0.5f, 0.5f}, {0, 2}, {138, 38});
        caption->setFontStyle(eng::ui::FontStyle::Bold);
        goal->gameObject()->setActive(false);
    }
}

}  // namespace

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
    hud->comboNub_Txt = mergeText(text(combo->transform(), "ComboNub", "X1", 84, kGold, {0.5f, 0.5f}, {70, 0}, {220, 130}));
    hud->ComboObj = combo->gameObject();
    combo->gameObject()->setActive(false);

    auto* praise = overHud(image(t, "Praise", nullptr, {0.5f, 0.5f}, {0, 380}, {420, 420}));
    auto* frames = praise->gameObject()->addComponent<VornUtils::UIFrameIndex>();
    frames->targetImage = praise;
    const char* words[7][2] = {{"praise_good", "Good"},       {"praise_nice", "Nice"},
                               {"praise_great", "Great"},     {"praise_cool", "Cool!"},
                               {"praise_super", "Super!"},    {"praise_amazing", "Amazing!"},
                               {"praise_unreal", "Unreal!"}};
    // Every language's pictures, each shaped in its own faces (painted when first shown).
    using namespace VornUtils::I18n;
    I18N& i18n = I18N::Instance();
    i18n.Init();  // read now, even when the manager was made just now by this call
    auto* byLanguage = praise->gameObject()->addComponent<I18NFrameIndex>();
    for (const LanguageInfo& lang : kOfferedLanguages) {
        I18NFrames entry{lang.code, {}};
        for (auto& w : words) entry.image.push_back(wordSprite(textIn(i18n, lang.code, w[0], w[1]), kGold, lang.textTag));
        if (lang.code == LanguageCode::EN) byLanguage->_defaultSprites = entry.image;
        byLanguage->_spritesList.push_back(std::move(entry));
    }
    const I18NFrames* shown = &byLanguage->_spritesList.front();
    for (const I18NFrames& e : byLanguage->_spritesList)
        if (e.language == i18n.gameLang()) shown = &e;
    frames->SetSprites(shown->image);
    praise->gameObject()->setActive(false);
    hud->_uiFrameIndex = frames;

    eng::ui::RectNode* labels = overHud(make::node(t, "GuiTransfom"));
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
    bind(iconButton(t, "spinbtn", "ui/icon_spin", {0, 1}, {100, top}, true));
    bind(iconButton(t, "slotsbtn", "ui/icon_slots", {0, 1}, {100, top + step}, true));
    bind(iconButton(t, "scratchbtn", "ui/icon_ticket", {0, 1}, {100, top + 2 * step}, true));
    auto* chip = iconButton(t, "chipBtn", "ui/icon_chip_exchange", {1, 1}, {-100, top}, true);
    bind(chip);
    hud->chipBtn = chip->gameObject();
    hud->pointIma = redDot(chip->transform())->gameObject();
    auto* daily = iconButton(t, "dailyBtn", "ui/icon_calendar", {1, 1}, {-100, top + step}, true);
    bind(daily);
    hud->signPointIma = redDot(daily->transform())->gameObject();
    daily->gameObject()->addComponent<UISignPoint>()->dot = hud->signPointIma;
    bind(iconButton(t, "SetingBtn", "ui/icon_settings", {1, 1}, {-100, top + 2 * step}, true));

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

    hud->imagePieceFlyTo = overHud(flyTo(t, "PieceFly", kFlyChip, chip->gameObject(), 5));

    // Lose countdown, last so it draws over the HUD's buttons; the effects
    // layer (praise, flying pictures) passes over it for the moment it takes.
    // It stands over the pile, where the eyes are: bold and outlined to read
    // on any cube's colour and number; its box holds "15" at full size.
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

}  // namespace cubemerge
