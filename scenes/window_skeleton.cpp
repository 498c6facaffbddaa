/*
 * Builds window object trees in code. The shared builder makes a root stretched over its parent,
 * puts the opacity group and pop animation on it, and hangs the optional backdrop and the centred
 * panel below. It returns plain pointers into that tree, which the toast and the sample window
 * then use to change settings and add their own widgets under the panel.
 */
#include "scenes/window_skeleton.h"

#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/sprite.h"

namespace cubemerge {

WindowSkeleton buildWindowSkeleton(const std::string& name, const WindowLook& look, eng::Transform* parent) {
    WindowSkeleton w;
    eng::ui::RectNode* rootNode = eng::ui::make::node(parent, name);
    rootNode->stretchToParent();
    w.root = rootNode->gameObject();
    // Held inactive while built, so the animation is created with its fields set.
    const bool active = w.root->activeSelf();
    w.root->setActive(false);
    w.group = w.root->addComponent<eng::ui::OpacityGroup>();
    if (look.backdrop) {
        w.backdrop = eng::ui::make::picture(w.root->transform(), "Dark", nullptr, look.backdropColor);
        w.backdrop->rectNode()->stretchToParent();
    }
    // An empty sprite name skips the load and leaves the sprite null, so the panel is drawn from
    // its colour alone. Slicing below needs a loaded sprite that has a border.
    eng::ui::SpritePtr sprite = look.panelSprite.empty() ? nullptr : eng::ui::loadSprite(look.panelSprite);
    w.panel = eng::ui::make::picture(w.root->transform(), "Content", sprite, look.panelColor);
    if (sprite && sprite->border.any()) w.panel->setMode(eng::ui::PictureMode::Sliced);
    eng::ui::RectNode* panelNode = w.panel->rectNode();
    // Anchor and pivot both sit at the centre, so the size is absolute and the offset runs from
    // centre to centre. The default 900 by 1100 panel reaches 450 units to each side and 550 up
    // and down.
    panelNode->setAnchor({0.5f, 0.5f});
    panelNode->setPivot({0.5f, 0.5f});
    panelNode->setSize(look.contentSize);
    panelNode->setAnchoredPosition(look.contentOffset);
    w.content = w.panel->transform();
    w.pop = w.root->addComponent<UIPopAnimate>();
    w.pop->content = w.panel->gameObject();
    if (w.backdrop) w.pop->darkImage = w.backdrop;
    // Puts back the state found at the start instead of forcing true, so a root that began
    // inactive stays inactive.
    w.root->setActive(active);
    return w;
}

ToastSkeleton buildToast(const std::string& name, const std::string& message, float seconds,
                         eng::Transform* parent) {
    WindowLook look;
    look.backdrop = false;
    // With the offset below, the panel's centre is 240 units above the parent's and its height of
    // 160 spans 160 to 320.
    look.contentSize = {760, 160};
    look.contentOffset = {0, 240};
    look.panelSprite = "ui/panel_dark";
    ToastSkeleton t;
    t.window = buildWindowSkeleton(name, look, parent);
    t.window.group->blocksRaycasts = false;
    t.window.panel->raycastTarget = false;
    t.text = eng::ui::make::label(t.window.content, "Text", message, 44, eng::Color::white());
    t.text->rectNode()->stretchToParent();
    t.text->setAlignment(eng::ui::TextAnchor::MiddleCenter);
    t.text->raycastTarget = false;
    UIPopAnimate* pop = t.window.pop;
    pop->speedPopIn = 0.3f;
    pop->speedPopOut = 0.3f;
    pop->delayEndTime = seconds;
    pop->isAutoEndAnimate = true;
    pop->isFadeOutDestroy = true;
    return t;
}

void registerSampleWindow() {
    eng::templates::add(kSampleWindowPath, [] {
        WindowSkeleton w = buildWindowSkeleton("SampleWnd");
        // Unlike the toast, this window does not end by itself, and it asks to be disabled, not
        // destroyed, after fading out.
        w.pop->isAutoEndAnimate = false;
        w.pop->isFadeOutDisable = true;
        eng::ui::Label* title = eng::ui::make::label(w.content, "Title", "Sample", 64);
        eng::ui::RectNode* titleNode = title->rectNode();
        // Anchored along the panel's whole top edge, so the zero width offset means full width.
        // The pivot is on the top too, so the title covers 40 to 160 units below that edge.
        titleNode->setAnchors({0, 1}, {1, 1});
        titleNode->setPivot({0.5f, 1});
        titleNode->setSizeOffset({0, 120});
        titleNode->setAnchoredPosition({0, -40});
        title->setAlignment(eng::ui::TextAnchor::MiddleCenter);
        eng::ui::PushButton* close = eng::ui::make::button(w.content, "CloseBtn", "Close",
                                                           eng::ui::loadSprite("ui/button_red"));
        eng::ui::RectNode* closeNode = close->gameObject()->getComponent<eng::ui::RectNode>();
        closeNode->setAnchor({0.5f, 0});
        closeNode->setPivot({0.5f, 0});
        closeNode->setSize({360, 120});
        closeNode->setAnchoredPosition({0, 60});
        // The caption is found by its child name. A button without a "Text" child, or one without
        // a label on it, keeps its default look.
        if (eng::Transform* caption = close->transform()->find("Text"))
            if (auto* text = caption->gameObject()->getComponent<eng::ui::Label>()) {
                text->setColor(eng::Color::white());
                text->setFontSize(48);
                text->setFontStyle(eng::ui::FontStyle::Bold);
            }
        // The handler holds a Ref and looks it up on each press, so a press after the animation is
        // gone does nothing.
        eng::Ref<UIPopAnimate> pop(w.pop);
        close->addClickHandler([pop] {
            if (UIPopAnimate* p = pop.get()) p->PopEnd([] {});
        });
        return w.root;
    });
}

}  // namespace cubemerge
