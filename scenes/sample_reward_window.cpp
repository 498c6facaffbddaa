/*
 * Builds the sample reward window as a template, along with the small coin its burst copies. The
 * window builder lays out the panel from the layout constants and hands the parts that change to
 * UISampleReward through its fields. Two other templates, the coin and the rolling message, are
 * looked up while the window is being built, so they have to be registered by then. The register
 * function at the end sees to both.
 */
#include "scenes/sample_reward_window.h"

#include <string>
#include <vector>

#include "engine/scene/templates.h"
#include "engine/ui/ui.h"
#include "framework/i18n/i18n_text.h"
#include "framework/pools/bhv_easy_pool.h"
#include "framework/widgets/ui_color_index.h"
#include "scenes/message_windows.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/ui_sample_reward.h"

namespace cubemerge {

namespace {

namespace make = eng::ui::make;
namespace L = sample_reward_layout;
using eng::Color;
using VornUtils::I18n::I18NText;

// Used by the register function and by the burst's pool, which must agree on it.
constexpr const char* kCoinPath = "object/SampleRewardCoin";
// Serves both as a star's first colour and as entry 0 of its colour list, so a star looks unlit
// even before its colour index is set.
constexpr Color kStarOff{0.32f, 0.32f, 0.38f, 1};

// Anchor and pivot both sit at the centre, so a position is the offset between the parent's centre
// and the part's own, as the layout constants expect.
void place(eng::ui::RectNode* n, eng::Vec2 pos, eng::Vec2 size) {
    n->setAnchor({0.5f, 0.5f});
    n->setPivot({0.5f, 0.5f});
    n->setSize(size);
    n->setAnchoredPosition(pos);
}

// The label must already hold its word-table key when it comes here. Raycasts are turned off so
// that a caption does not take the press meant for the button under it.
I18NText* localise(eng::ui::Label* l) {
    l->setAlignment(eng::ui::TextAnchor::MiddleCenter);
    l->setWrap(false);
    l->raycastTarget = false;
    return l->gameObject()->addComponent<I18NText>();
}

// Returns the I18NText rather than the label, since that is what the window keeps for the level
// line.
I18NText* localisedLabel(eng::Transform* parent, const char* name, const char* key, int size, eng::Vec2 pos,
                         eng::Vec2 box, Color color = {0.16f, 0.12f, 0.28f, 1}) {
    eng::ui::Label* l = make::label(parent, name, key, size, color);
    place(l->rectNode(), pos, box);
    return localise(l);
}

// Made without a parent, because it is a template to copy and not a part of the window.
eng::GameObject* buildCoin() {
    eng::ui::Picture* p = make::picture(nullptr, "SampleRewardCoin", eng::ui::loadSprite("ui/coin"));
    p->rectNode()->setSize({70, 70});
    p->raycastTarget = false;
    return p->gameObject();
}

eng::GameObject* buildWindow() {
    WindowLook look;
    look.contentSize = L::kPanelSize;
    WindowSkeleton w = buildWindowSkeleton("UISampleReward", look);
    w.pop->isAutoEndAnimate = false;
    w.pop->isFadeOutDisable = true;
    auto* wnd = w.root->addComponent<UISampleReward>();
    eng::Transform* c = w.content;

    localisedLabel(c, "Title", "$rewards_title", 72, L::kTitlePos, L::kTitleSize);
    wnd->levelText = localisedLabel(c, "Level", "$level_n", 44, L::kLevelPos, L::kLevelSize);

    eng::ui::RectNode* stars = make::node(c, "Stars");
    // The row is 5 * 140 = 700 wide, inside the panel's 900.
    place(stars, {0, L::kStarsY}, {5 * L::kStarGap, L::kStarSize});
    for (int i = 0; i < 5; ++i) {
        eng::ui::Picture* star = make::picture(stars->transform(), "Star", eng::ui::loadSprite("ui/icon_star"), kStarOff);
        star->raycastTarget = false;
        // Taking 2 from i centres the row: the stars stand at -280, -140, 0, 140 and 280, with 30
        // between neighbours that are 110 wide.
        place(star->rectNode(), {L::kStarGap * (static_cast<float>(i) - 2), 0}, {L::kStarSize, L::kStarSize});
        // Entry 0 is unlit and entry 1 is lit; the row's switch picks between them, so the order
        // matters.
        star->gameObject()->addComponent<VornUtils::UIColorIndex>()->colors = {kStarOff, Color::white()};
    }
    wnd->stars = stars->gameObject()->addComponent<VornUtils::UISwitchChild>();
    // The switch's value is a number of stars, not the place of one star: at 3, the first three
    // are lit. The action changes a star's colour index, so unlit stars stay visible in grey.
    wnd->stars->mode = VornUtils::UISwitchChild::MODE::DISPLAY_COUNT;
    wnd->stars->action = VornUtils::UISwitchChild::ACTION::COLOR_INDEX;

    eng::ui::Picture* badge = make::picture(c, "Badge", eng::ui::loadSprite("ui/prize_0"));
    badge->raycastTarget = false;
    place(badge->rectNode(), L::kBadgePos, L::kBadgeSize);
    wnd->badge = badge->gameObject()->addComponent<VornUtils::UIFrameIndex>();
    // Frame i is ui/prize_i, for 0 to 8, so a prize number can be used as the frame index without
    // a table.
    for (int i = 0; i < 9; ++i) wnd->badge->sprites.push_back(eng::ui::loadSprite("ui/prize_" + std::to_string(i)));
    wnd->badge->lockedSize = true;

    eng::ui::Picture* icon = make::picture(c, "CoinIcon", eng::ui::loadSprite("ui/coin"));
    icon->raycastTarget = false;
    place(icon->rectNode(), L::kCoinIconPos, L::kCoinIconSize);
    // The same icon is also the target of the coin burst further down.
    wnd->coinIcon = icon->gameObject();
    localisedLabel(c, "Coins", "$coins", 36, L::kCaptionPos, L::kCaptionSize, {0.45f, 0.38f, 0.55f, 1});
    eng::ui::Label* counter = make::label(c, "Counter", "0", 64, {0.85f, 0.55f, 0.05f, 1});
    place(counter->rectNode(), L::kCounterPos, L::kCounterSize);
    counter->setAlignment(eng::ui::TextAnchor::MiddleCenter);
    counter->raycastTarget = false;
    wnd->counter = counter->gameObject()->addComponent<VornUtils::UIRollNumber>();
    wnd->counter->valueType = VornUtils::StringTool::VALUE_TYPE::THOUSAND_SEPARATOR;
    wnd->counter->lerpValue = 0.08f;

    localisedLabel(c, "Great", "$great", 60, L::kGreatPos, L::kGreatSize, {0.9f, 0.35f, 0.1f, 1});

    eng::ui::PushButton* button = make::button(c, "CollectBtn", "$collect", eng::ui::loadSprite("ui/button_green"));
    place(button->gameObject()->getComponent<eng::ui::RectNode>(), L::kCollectPos, L::kCollectSize);
    if (eng::Transform* caption = button->transform()->find("Text"))
        if (auto* l = caption->gameObject()->getComponent<eng::ui::Label>()) {
            l->setFontSize(44);
            l->setColor(Color::white());
            l->setFontStyle(eng::ui::FontStyle::Bold);
            // Called last, on a label that already carries the "$collect" key given to the button.
            localise(l);
        }
    wnd->collect = button;

    // The burst starts at the button and lands on the icon; drawn over the panel's parts.
    eng::ui::RectNode* fly = make::node(c, "CoinFly");
    place(fly, L::kCollectPos, {10, 10});
    auto* pool = fly->gameObject()->addComponent<VornUtils::BhvEasyPool>();
    // Fetched at build time, so the coin template has to be in the store before this window is
    // built.
    pool->cloneObject = eng::templates::get(kCoinPath);
    // Taken from the behaviour's own constant, so the pool's starting size follows the number of
    // coin images declared there.
    pool->initCacheSize = UISampleReward::kCoinImages;
    wnd->coinFly = fly->gameObject()->addComponent<VornUtils::UIImageFlyTo>();
    wnd->coinFly->targetObject = icon->gameObject();
    wnd->coinFly->emitTime = 0.05f;

    // The ticker along the top of the screen, over the backdrop.
    if (eng::GameObject* ticker = eng::instantiate(eng::templates::get(kRollMessagePath), w.root->transform())) {
        ticker->setName("Ticker");
        if (auto* n = ticker->getComponent<eng::ui::RectNode>()) {
            // Anchored to the top centre of the window root, not of the panel, so y = -110 puts
            // the strip's centre 110 below the root's top edge. If the message template yields no
            // object, the window is built without a ticker.
            n->setAnchor({0.5f, 1});
            n->setPivot({0.5f, 0.5f});
            n->setAnchoredPosition({0, -L::kTickerFromTop});
        }
    }
    return w.root;
}

}  // namespace

void RegisterSampleRewardWindow() {
    // The check keeps a rolling message that is already registered from being replaced.
    if (!eng::templates::has(kRollMessagePath)) RegisterMessageWindows();
    eng::templates::add(kCoinPath, buildCoin);
    eng::templates::add(kSampleRewardPath, buildWindow);
}

}  // namespace cubemerge
