/*
 * Builds small trees of UI objects in code and returns the component a caller goes on to
 * configure. Each builder creates its root through one helper, adds a RectNode and then the visual
 * and control components, so the root's picture and its control share one game object. Compound
 * controls nest further pictures, labels or nodes under that root and hand the control pointers to
 * the parts it drives. Sprites and textures are passed by value and moved along, so anything
 * derived from them has to be worked out before the move.
 */
#include "engine/ui/builders.h"

#include "engine/scene/gameobject.h"

namespace eng::ui::make {

namespace {

// A null parent leaves the new object without one, which is how surface() makes its root.
GameObject* object(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::create(name);
    go->setLayer(5);
    if (parent) go->transform()->setParent(parent, false);
    return go;
}

// The null test comes first because callers may pass no sprite; that case gives Simple.
PictureMode modeFor(const SpritePtr& s) {
    return s && s->border.any() ? PictureMode::Sliced : PictureMode::Simple;
}

}  // namespace

RectNode* node(Transform* parent, const std::string& name) {
    return object(parent, name)->addComponent<RectNode>();
}

// The sort order and match value are stored before fitToScreen(), so the fit runs with them in
// place.
Surface* surface(const std::string& name, int sortOrder, float match) {
    GameObject* go = object(nullptr, name);
    go->addComponent<RectNode>();
    auto* s = go->addComponent<Surface>();
    s->sortOrder = sortOrder;
    s->matchWidthOrHeight = match;
    s->fitToScreen();
    return s;
}

Picture* picture(Transform* parent, const std::string& name, SpritePtr sprite, Color color) {
    GameObject* go = object(parent, name);
    go->addComponent<RectNode>();
    auto* p = go->addComponent<Picture>();
    // Must come before the next line, which moves the sprite away and would leave modeFor() a null
    // pointer.
    p->setMode(modeFor(sprite));
    p->setSprite(std::move(sprite));
    p->setColor(color);
    return p;
}

RawPicture* rawPicture(Transform* parent, const std::string& name, TexturePtr texture) {
    GameObject* go = object(parent, name);
    go->addComponent<RectNode>();
    auto* p = go->addComponent<RawPicture>();
    p->setTexture(std::move(texture));
    return p;
}

Label* label(Transform* parent, const std::string& name, const std::string& text, int size, Color color) {
    GameObject* go = object(parent, name);
    go->addComponent<RectNode>();
    auto* l = go->addComponent<Label>();
    l->setText(text);
    l->setFontSize(size);
    l->setColor(color);
    // Keeps text out of raycasts, so a caption lying over a button does not take hits meant for
    // the background.
    l->raycastTarget = false;
    return l;
}

PushButton* button(Transform* parent, const std::string& name, const std::string& caption, SpritePtr background,
                   Color color) {
    Picture* bg = picture(parent, name, std::move(background), color);
    auto* b = bg->gameObject()->addComponent<PushButton>();
    Label* t = label(bg->transform(), "Text", caption);
    t->setAlignment(TextAnchor::MiddleCenter);
    t->rectNode()->stretchToParent();
    return b;
}

ToggleSwitch* toggle(Transform* parent, const std::string& name, SpritePtr box, SpritePtr check) {
    Picture* bg = picture(parent, name, std::move(box));
    auto* t = bg->gameObject()->addComponent<ToggleSwitch>();
    // Chosen in its own statement because the call below moves `check`. Without a sprite the mark
    // is a plain green block; with one, white keeps the sprite's own colours.
    Color markColor = check ? Color::white() : Color{0.2f, 0.6f, 0.2f, 1};
    Picture* mark = picture(bg->transform(), "Checkmark", std::move(check), markColor);
    mark->raycastTarget = false;
    // With a zero size offset the mark spans 0.8 - 0.2 = 60% of the box each way: 60 wide in a box
    // of 100.
    mark->rectNode()->setAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    mark->rectNode()->setSizeOffset({0, 0});
    mark->setPreserveAspect(true);
    t->setCheckVisual(mark);
    return t;
}

TextField* textField(Transform* parent, const std::string& name, const std::string& placeholder,
                     SpritePtr background, int fontSize) {
    Picture* bg = picture(parent, name, std::move(background));
    auto* f = bg->gameObject()->addComponent<TextField>();
    RectNode* area = node(bg->transform(), "Text Area");
    area->setAnchors({0, 0}, {1, 1});
    // Insets the stretched area by 20 at the sides and 8 above and below: a 300 x 60 field leaves
    // 260 x 44, and the RectClip cuts longer text there.
    area->setOffsetMin({20, 8});
    area->setOffsetMax({-20, -8});
    area->gameObject()->addComponent<RectClip>();
    Label* ph = label(area->transform(), "Placeholder", placeholder, fontSize, {0.55f, 0.55f, 0.55f, 1});
    ph->setAlignment(TextAnchor::MiddleLeft);
    ph->setWrap(false);
    ph->setFontStyle(FontStyle::Italic);
    ph->rectNode()->stretchToParent();
    Label* text = label(area->transform(), "Text", "", fontSize);
    text->setAlignment(TextAnchor::MiddleLeft);
    text->rectNode()->stretchToParent();
    f->setTextLabel(text);
    f->setPlaceholder(ph);
    return f;
}

ChoiceBox* choiceBox(Transform* parent, const std::string& name, const std::vector<std::string>& options,
                     SpritePtr background, int fontSize) {
    Picture* bg = picture(parent, name, std::move(background));
    auto* c = bg->gameObject()->addComponent<ChoiceBox>();
    Label* caption = label(bg->transform(), "Label", "", fontSize);
    caption->setAlignment(TextAnchor::MiddleLeft);
    caption->setWrap(false);
    RectNode* cn = caption->rectNode();
    cn->setAnchors({0, 0}, {1, 1});
    cn->setOffsetMin({24, 0});
    // The 80 matches the arrow's space: 70 wide plus its 10 gap from the right edge. In a box 300
    // wide the caption covers 24 to 220 and the arrow 220 to 290.
    cn->setOffsetMax({-80, 0});
    Label* arrow = label(bg->transform(), "Arrow", "\xE2\x96\xBC", fontSize);  // ▼
    arrow->setAlignment(TextAnchor::MiddleCenter);
    RectNode* an = arrow->rectNode();
    an->setAnchors({1, 0}, {1, 1});
    an->setPivot({1, 0.5f});
    an->setSizeOffset({70, 0});
    an->setAnchoredPosition({-10, 0});
    c->setCaptionLabel(caption);
    c->style.fontSize = fontSize;
    c->setOptions(options);
    // Options go in first so index 0 exists; an empty list skips the selection.
    if (!options.empty()) c->setValueWithoutNotify(0);
    return c;
}

ScrollPane* scrollPane(Transform* parent, const std::string& name) {
    RectNode* view = node(parent, name);
    view->gameObject()->addComponent<RectClip>();
    // An invisible picture catches drags between items.
    view->gameObject()->addComponent<Picture>()->setColor(Color::clear());
    auto* pane = view->gameObject()->addComponent<ScrollPane>();
    RectNode* content = node(view->transform(), "Content");
    // Anchored and pivoted at the top edge across the full width, so content grows downward as its
    // height increases. Its height starts at zero.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeOffset({0, 0});
    content->setAnchoredPosition({0, 0});
    pane->setContent(content);
    return pane;
}

}  // namespace eng::ui::make
