/*
 * Builds two widget trees in code, a toast window and a scrolling ticker, and registers each
 * builder under its template path. A builder makes a root without a parent, hangs pictures and
 * labels below it, then stores the parts its widget works with in that widget's fields. In both,
 * an OpacityGroup on the root keeps the whole tree from blocking touches. RegisterMessageWindows
 * must run before either path is asked for.
 */
#include "scenes/message_windows.h"

#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/sprite.h"
#include "framework/pools/bhv_easy_pool.h"
#include "framework/widgets/ui_switch_child.h"
#include "ui/redeem/ui_pop_message.h"
#include "ui/redeem/ui_roll_message.h"

namespace cubemerge {
namespace {

using eng::Color;
namespace make = eng::ui::make;

// The toast window: full-surface, touch-transparent, a pool of toast items.
eng::GameObject* buildPopMessage() {
    eng::ui::RectNode* node = make::node(nullptr, "UIPopMessage");
    eng::GameObject* root = node->gameObject();
    node->stretchToParent();
    auto* group = root->addComponent<eng::ui::OpacityGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* window = root->addComponent<VornUtils::UIPopMessage>();

    // The pool node stands 200 units above the window's centre, and the item is placed relative to
    // it.
    eng::ui::RectNode* poolNode = make::node(root->transform(), "Pool");
    poolNode->setAnchor({0.5f, 0.5f});
    poolNode->setSize(10, 10);
    poolNode->setAnchoredPosition({0, 200});
    auto* pool = poolNode->gameObject()->addComponent<VornUtils::BhvEasyPool>();
    pool->initCacheSize = 3;

    eng::ui::RectNode* item = make::node(poolNode->gameObject()->transform(), "Item");
    item->setSize(760, 150);
    item->gameObject()->addComponent<VornUtils::UISwitchChild>();
    auto* bg = make::picture(item->gameObject()->transform(), "Bg", eng::ui::loadSprite("ui/panel_dark"),
                             Color::white());
    bg->rectNode()->stretchToParent();
    bg->raycastTarget = false;
    auto* text = make::label(bg->gameObject()->transform(), "Text", "", 46, Color::white());
    text->rectNode()->stretchToParent();
    text->setAlignment(eng::ui::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    // The item serves only as the pool's pattern, so it is switched off; left active, an empty
    // dark panel would show.
    item->gameObject()->setActive(false);
    pool->cloneObject = item->gameObject();
    window->easyPool = pool;
    return root;
}

// The ticker: a masked strip of two labels scrolling right to left.
eng::GameObject* buildRollMessage() {
    eng::ui::RectNode* node = make::node(nullptr, "UIRollMessage");
    eng::GameObject* root = node->gameObject();
    node->setSize(1000, 80);
    auto* strip = make::picture(root->transform(), "Strip", nullptr, Color{0, 0, 0, 0.35f});
    strip->rectNode()->stretchToParent();
    strip->raycastTarget = false;
    // The clip cuts off whatever hangs under the strip, so the two labels must be its children,
    // not the root's.
    strip->gameObject()->addComponent<eng::ui::RectClip>();
    auto* ticker = root->addComponent<VornUtils::UIRollMessage>();
    ticker->canvasGroup = root->addComponent<eng::ui::OpacityGroup>();
    ticker->canvasGroup->blocksRaycasts = false;
    auto line = [&](const char* name) {
        auto* l = make::label(strip->gameObject()->transform(), name, "", 40, Color{1, 0.92f, 0.6f, 1});
        l->rectNode()->setAnchor({0.5f, 0.5f});
        l->rectNode()->setSize(1000, 80);
        l->setAlignment(eng::ui::TextAnchor::MiddleCenter);
        l->raycastTarget = false;
        // Both labels start at x = width, read from the ticker itself, which is why the ticker is
        // added before this lambda is called.
        l->transform()->setLocalPosition({ticker->width, 0, 0});
        return l;
    };
    ticker->scrollText = line("ScrollText");
    ticker->scrollText2 = line("ScrollText2");
    return root;
}

}  // namespace

void RegisterMessageWindows() {
    // The path is joined from the widget's own TemplatePath, so the two can't drift apart.
    eng::templates::add(std::string("ui/") + VornUtils::UIPopMessage::TemplatePath, buildPopMessage);
    eng::templates::add(kRollMessagePath, buildRollMessage);
}

}  // namespace cubemerge
