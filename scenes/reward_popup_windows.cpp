// The generic and the sign-in reward windows: pictures, bars and buttons.
#include "scenes/reward_popup_windows.h"

#include <string>

#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "framework/widgets/ui_switch_child.h"
#include "scenes/localised_label.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/reward_popups/ui_get_daily_reward.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"

namespace cubemerge {
namespace {

using namespace parts;
namespace L = reward_popup_layout;

// Sprites ui/prize_0 to ui/prize_8 must exist for this count; the picture loop and the icon loop
// both run on it, so their indexes go from 0 to 8.
constexpr int kPrizes = 9;
// Must stay below kPrizes: the icon loop gives the coin sprite to this place, and awardIcons
// starts on the same index.
constexpr int kCoinIcon = 7;
const Color kRays{1, 0.9f, 0.5f, 0.55f};
const Color kChipBg{1, 0.95f, 0.8f, 1};

// The rays, the chip background and the two reward pictures, back to front.
struct RewardPicture {
    eng::GameObject* rays = nullptr;
    eng::GameObject* chipBg = nullptr;
    VornUtils::UISwitchChild* images = nullptr;
};

// Builds two switches, one inside the other. The outer one, returned as images, has Coin as child
// 0 and Chip as child 1; under Chip, "Looks" has one child for each prize, so child 4 is
// ui/prize_4. The indexes follow the order of creation, so a part added in between would shift
// them.
RewardPicture rewardPicture(Transform* c, Vec2 at) {
    RewardPicture out;
    out.rays = image(c, "Rays", "ui/wheel_light", {0.5f, 0.5f}, at, {L::kRaysSize, L::kRaysSize}, kRays)->gameObject();
    out.chipBg = image(c, "chipBg", "ui/panel_inner", {0.5f, 0.5f}, at, L::kChipBgSize, kChipBg)->gameObject();
    eng::ui::RectNode* node = make::node(c, "imageIndex");
    place(node, {0.5f, 0.5f}, at, L::kPictureSize);
    out.images = node->gameObject()->addComponent<VornUtils::UISwitchChild>();
    auto* coin = image(node->transform(), "Coin", "ui/coin", {0.5f, 0.5f}, {0, 0}, L::kPictureSize);
    // The amount is a child of the coin picture, so it shows and hides with it. The coin reaches
    // 130 below its centre and the label spans -140 to -240, which leaves a gap of 10.
    text(coin->transform(), "Num", "+0", 84, kInk, {0.5f, 0.5f}, L::kAmountPos, L::kAmountSize)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    eng::ui::RectNode* chip = make::node(node->transform(), "Chip");
    place(chip, {0.5f, 0.5f}, {0, 0}, L::kPictureSize);
    eng::ui::RectNode* looks = make::node(chip->transform(), "Looks");
    looks->stretchToParent();
    for (int i = 0; i < kPrizes; ++i)
        image(looks->transform(), "Prize" + std::to_string(i), ("ui/prize_" + std::to_string(i)).c_str(),
              {0.5f, 0.5f}, {0, 0}, L::kPictureSize);
    looks->gameObject()->addComponent<VornUtils::UISwitchChild>()->index(0);
    out.images->index(0);
    return out;
}

// The small reward icons: a chip of each prize, with the coin in place 7.
VornUtils::UISwitchChild* awardIcons(Transform* c, Vec2 at, Vec2 box) {
    // One icon shows at a time. Place 7 holds the coin and the other eight share the same chip
    // sprite, so a prize's index picks a chip without telling the prizes apart by picture.
    eng::ui::RectNode* node = make::node(c, "AwardIconIndex");
    place(node, {0.5f, 0.5f}, at, box);
    for (int i = 0; i < kPrizes; ++i)
        image(node->transform(), "Icon" + std::to_string(i), i == kCoinIcon ? "ui/coin" : "ui/prize_chip",
              {0.5f, 0.5f}, {0, 0}, box);
    auto* icons = node->gameObject()->addComponent<VornUtils::UISwitchChild>();
    icons->index(kCoinIcon);
    return icons;
}

// Starts empty and takes the full bar size at its parent's centre, so two bars made here under one
// parent cover each other exactly and differ in sprite and fill amount.
eng::ui::Picture* fillBar(Transform* parent, const std::string& name, const char* sprite) {
    eng::ui::Picture* p = image(parent, name, sprite, {0.5f, 0.5f}, {0, 0}, L::kBarSize);
    p->setMode(eng::ui::PictureMode::Filled);
    p->setFillMethod(eng::ui::FillMethod::Horizontal);
    p->setFillAmount(0);
    return p;
}

// Builds the tree first to last in drawing order and stores each part the behaviour drives in a
// field of UIGetReward. The window is returned inactive, with texts and bars at their blank
// starting values.
eng::GameObject* buildGetReward() {
    WindowSkeleton w = buildWindowSkeleton("UIGetReward");
    closeByCode(w);
    // Switched off before the behaviour is added, so the component joins an inactive object while
    // its fields are still unset.
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UIGetReward>();
    wnd->popAnimate = w.pop;
    Transform* c = w.content;

    text(c, "Title", "$getreward_title", 72, kInk, {0.5f, 0.5f}, L::kTitlePos, L::kTitleSize)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    RewardPicture picture = rewardPicture(c, L::kPicturePos);
    wnd->lightImage = picture.rays;
    wnd->chipBg = picture.chipBg;
    wnd->imageIndex = picture.images;
    wnd->chipNumText = text(c, "chipNumText", "", 52, kInk, {0.5f, 0.5f}, L::kChipLinePos, L::kChipLineSize);

    eng::ui::RectNode* bar = make::node(c, "Bar");
    // The bar's parts are placed at this node's centre, so moving kBarPos moves them together. The
    // bar's left edge is at 50 - 310 = -260 and the icon's right edge at -320 + 50 = -270; change
    // one position and the other has to follow.
    place(bar, {0.5f, 0.5f}, L::kBarPos, L::kBarSize);
    image(bar->transform(), "BarBg", "ui/bar_bg", {0.5f, 0.5f}, {0, 0}, L::kBarSize);
    // The after-claim bar under the bar of now: its green shows what the claim adds.
    wnd->jinduBar = fillBar(bar->transform(), "jinduBar", "ui/bar_fill_green");
    // With this bar filled to 0.4 and the green one to 0.6, the stretch between 40% and 60% of the
    // width stays green. Created in the opposite order, the green would hide the yellow.
    wnd->YellowBar = fillBar(bar->transform(), "YellowBar", "ui/bar_fill");
    wnd->barTex = text(bar->transform(), "barTex", "0/0", 40, Color::white(), {0.5f, 0.5f}, {0, 0}, L::kBarSize);
    wnd->barTex->setFontStyle(eng::ui::FontStyle::Bold);
    // Outlined: it reads on the yellow, the green and the empty bar alike.
    auto* outline = wnd->barTex->gameObject()->addComponent<eng::ui::LabelOutline>();
    outline->setColor(kInk);
    outline->setDistance({3, 3});
    wnd->AwardIconIndex = awardIcons(c, L::kIconPos, L::kIconSize);

    wnd->getBtn = iconTextButton(c, "getBtn", "$getreward_double", "ui/button_orange", "ui/icon_video", {0.5f, 0.5f},
                                 L::kGetPos, L::kGetSize, 56);
    // No sprite and an alpha of 0 leave the caption as the one visible part of this button.
    auto* no = make::button(c, "noBtn", "$getreward_claim_only", nullptr, Color{1, 1, 1, 0});
    place(no, {0.5f, 0.5f}, L::kNoPos, L::kNoSize);
    if (eng::Transform* t = no->transform()->find("Text"))
        if (auto* label = t->gameObject()->getComponent<eng::ui::Label>()) {
            // Dark enough to read on the panel once faded in; grey, so it stays second to the video.
            label->setColor(kDeclineInk);
            fitCaption(label, 44);
            localise(label);
        }
    // Stored even when the "Text" child or its label is not found; in that case the caption just
    // keeps the builder's own look.
    wnd->noBtn = no;
    return w.root;
}

eng::GameObject* buildGetDailyReward() {
    WindowSkeleton w = buildWindowSkeleton("UIGetDailyReward");
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UIGetDailyReward>();
    wnd->popAnimate = w.pop;
    Transform* c = w.content;

    wnd->titleTx = text(c, "titleTx", "", 64, kInk, {0.5f, 0.5f}, L::kTitlePos, L::kDailyTitleSize);
    wnd->titleTx->setFontStyle(eng::ui::FontStyle::Bold);
    RewardPicture picture = rewardPicture(c, L::kDailyPicturePos);
    // Unlike UIGetReward, this window is not handed the rays; they stay in the tree as a fixed
    // part of the picture.
    wnd->chipBg = picture.chipBg;
    wnd->imageIndex = picture.images;
    wnd->chipNumText = text(c, "chipNumText", "", 52, kInk, {0.5f, 0.5f}, L::kDailyChipLinePos, L::kChipLineSize);
    // Placed from the chip line so that the two move together: -120 - 100 = -220. The icon then
    // spans -170 to -270, which is 10 below the line's box and 20 above the claim button's top
    // edge at -290.
    wnd->AwardIconIndex = awardIcons(c, {0, L::kDailyChipLinePos.y - 100}, L::kIconSize);
    wnd->buttonGet = button(c, "buttonGet", "$lvdone_claim", "ui/button_green", {0.5f, 0.5f}, L::kDailyGetPos,
                            {460, 140}, 60);
    return w.root;
}

}  // namespace

// Hands over the builder functions themselves; no window is built during this call.
void RegisterRewardPopupWindows() {
    eng::templates::add(kGetRewardPath, buildGetReward);
    eng::templates::add(kGetDailyRewardPath, buildGetDailyReward);
}

}  // namespace cubemerge
