/*
 * Builds the full-screen advert overlay and the loading blocker part by part in code, and
 * registers each builder as a template under its own path. A builder makes a root with its own
 * sorting surface, adds the behaviour component, then creates pictures and labels and hands that
 * component the parts it works with. Two small helpers do the shared work: one centres and fits a
 * label, the other sets anchor, size and offset. The overlay is returned inactive, while the
 * blocker is returned as built.
 */
#include "scenes/ad_windows.h"

#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/surface.h"
#include "scenes/localised_label.h"
#include "scenes/window_parts.h"
#include "services/ads/ui_ad_overlay.h"
#include "services/ads/ui_loading_blocker.h"

namespace cubemerge {
namespace {

using eng::Color;
using eng::Vec2;
namespace make = eng::ui::make;

constexpr int kAdSortOrder = 1000;  // above every window surface
// The loading blocker is a window of the window surface, but it must cover
// every window, those opened after it was made included: it sorts on its own,
// above the windows and under the advert it waits for.
constexpr int kLoadingBlockerSortOrder = 900;

// Pictures, labels and buttons all reach their rect by this route. Callers use the result
// unchecked, so the object must carry a RectNode.
eng::ui::RectNode* rectOf(eng::Component* c) { return c->gameObject()->getComponent<eng::ui::RectNode>(); }

// Centred on one line, shrunk to fit its box in every language.
eng::ui::Label* centred(eng::ui::Label* l) {
    l->setAlignment(eng::ui::TextAnchor::MiddleCenter);
    return parts::fitCaption(l, l->fontSize());
}

// The position counts from the anchor point in the parent: with anchor {1, 1} and position {-150,
// -110} the close button sits 150 units left of the top-right corner and 110 below it.
void place(eng::Component* c, Vec2 anchor, Vec2 position, Vec2 size) {
    eng::ui::RectNode* r = rectOf(c);
    r->setAnchor(anchor);
    r->setSize(size);
    r->setAnchoredPosition(position);
}

eng::GameObject* buildAdOverlay() {
    eng::ui::Surface* surface = make::surface("UIAdOverlay", kAdSortOrder);
    eng::GameObject* root = surface->gameObject();
    eng::Transform* t = root->transform();
    auto* overlay = root->addComponent<VornNative::Ads::UIAdOverlay>();

    auto* backdrop = make::picture(t, "Backdrop", nullptr, Color{0.06f, 0.07f, 0.10f, 0.97f});
    rectOf(backdrop)->stretchToParent();
    auto* card = make::picture(t, "Creative", nullptr, Color{0.98f, 0.80f, 0.22f, 1});
    place(card, {0.5f, 0.5f}, {0, 60}, {860, 860});
    // The card and its two texts are decoration, so they are taken out of raycasts and a press on
    // them goes to what lies behind.
    card->raycastTarget = false;
    auto* brand = centred(make::label(card->gameObject()->transform(), "Brand", "cubemerge", 120,
                                      Color{0.12f, 0.12f, 0.16f, 1}));
    place(brand, {0.5f, 0.5f}, {0, 90}, {820, 160});
    brand->raycastTarget = false;
    auto* slogan = centred(make::label(card->gameObject()->transform(), "Slogan", "Merge. Grow. Win.", 64,
                                       Color{0.25f, 0.2f, 0.1f, 1}));
    place(slogan, {0.5f, 0.5f}, {0, -70}, {820, 100});
    slogan->raycastTarget = false;

    overlay->title = centred(make::label(t, "Title", "", 64, Color::white()));
    place(overlay->title.get(), {0.5f, 1}, {0, -300}, {900, 110});
    overlay->countdown = centred(make::label(t, "Countdown", "", 60, Color{1, 0.86f, 0.35f, 1}));
    place(overlay->countdown.get(), {0.5f, 0}, {0, 300}, {1000, 120});
    overlay->closeBtn = make::button(t, "CloseBtn", "$ad_close", nullptr, Color{0.93f, 0.26f, 0.26f, 1});
    // make::button returns the button alone, so the caption is looked up among its children before
    // it can be fitted, padded and localised.
    eng::ui::Label* close = overlay->closeBtn->gameObject()->getComponentInChildren<eng::ui::Label>(true);
    parts::padCaption(parts::fitCaption(close, close->fontSize()));
    localise(close);
    place(overlay->closeBtn.get(), {1, 1}, {-150, -110}, {240, 110});
    root->setActive(false);
    return root;
}

eng::GameObject* buildLoadingBlocker() {
    eng::ui::RectNode* node = make::node(nullptr, "UILoadingBlocker");
    eng::GameObject* root = node->gameObject();
    eng::Transform* t = root->transform();
    node->stretchToParent();
    auto* sorting = root->addComponent<eng::ui::Surface>();
    sorting->overrideSorting = true;
    sorting->sortOrder = kLoadingBlockerSortOrder;
    auto* group = root->addComponent<eng::ui::OpacityGroup>();
    auto* blocker = root->addComponent<VornNative::Ads::UILoadingBlocker>();
    blocker->group = group;
    auto* backdrop = make::picture(t, "Backdrop", nullptr, Color{0, 0, 0, 0.62f});
    rectOf(backdrop)->stretchToParent();
    auto* spinner = make::picture(t, "Spinner", nullptr, Color{1, 1, 1, 0.95f});
    place(spinner, {0.5f, 0.5f}, {0, 0}, {140, 140});
    spinner->raycastTarget = false;
    // A child of the spinner, so it follows any turn given to the spinner's transform. At 70 units
    // inside 140 it leaves a border of 35 on each side.
    auto* hole = make::picture(spinner->gameObject()->transform(), "Hole", nullptr, Color{0.2f, 0.45f, 0.95f, 1});
    place(hole, {0.5f, 0.5f}, {0, 0}, {70, 70});
    hole->raycastTarget = false;
    blocker->spinner = spinner->gameObject();
    auto* caption = centred(make::label(t, "Caption", "$ad_loading", 52, Color::white()));
    localise(caption);
    place(caption, {0.5f, 0.5f}, {0, -170}, {700, 90});
    caption->raycastTarget = false;
    return root;
}

}  // namespace

void RegisterAdWindows() {
    eng::templates::add(VornNative::Ads::UIAdOverlay::TemplatePath, buildAdOverlay);
    eng::templates::add("ui/UILoadingBlocker", buildLoadingBlocker);
}

}  // namespace cubemerge
