/*
 * Keeps a list of options and one chosen index, mirrors the choice in an optional caption label
 * and picture, and builds a temporary list when opened. Every change to the options or the index
 * ends in refreshShownValue, so the caption follows the data. Opening creates two objects: a
 * catcher under the root surface and a list under the box itself. Both are held through refs, and
 * the list's ref alone decides whether the box counts as expanded. Choosing an item, clicking the
 * catcher or disabling the box all go through hide, which removes both objects together.
 */
#include "engine/ui/choice_box.h"

#include <algorithm>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/ui/builders.h"

namespace eng::ui {

namespace {

// Closes an open list when the pointer clicks anywhere else.
class ChoiceCatcher : public Component {
public:
    std::string typeName() const override { return "ChoiceCatcher"; }
    unsigned pointerMask() const override { return PointerMask::Down | PointerMask::Click; }
    void onPointerClick(PointerEvent&) override {
        if (ChoiceBox* b = box.get()) b->hide();
    }
    Ref<ChoiceBox> box;
};

}  // namespace

ChoiceBox::~ChoiceBox() = default;

unsigned ChoiceBox::pointerMask() const { return Control::pointerMask() | PointerMask::Click; }

void ChoiceBox::onPointerClick(PointerEvent&) {
    if (!isInteractable()) return;
    if (expanded()) hide();
    else show();
}

// The catcher hangs under the root surface, not under this box, so it would stay on screen if the
// box were disabled without hiding the list.
void ChoiceBox::onDisable() {
    Control::onDisable();
    hide();
}

void ChoiceBox::setOptions(std::vector<ChoiceOption> options) {
    options_ = std::move(options);
    if (options_.empty()) value_ = -1;
    else value_ = std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    refreshShownValue();
}

void ChoiceBox::setOptions(const std::vector<std::string>& texts) {
    std::vector<ChoiceOption> o;
    for (const auto& t : texts) o.push_back({t, nullptr});
    setOptions(std::move(o));
}

void ChoiceBox::addOptions(const std::vector<std::string>& texts) {
    auto o = options_;
    for (const auto& t : texts) o.push_back({t, nullptr});
    setOptions(std::move(o));
}

void ChoiceBox::clearOptions() { setOptions(std::vector<ChoiceOption>{}); }

void ChoiceBox::setValue(int index) { set(index, true); }
void ChoiceBox::setValueWithoutNotify(int index) { set(index, false); }

void ChoiceBox::set(int index, bool notify) {
    int v = options_.empty() ? -1 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    // Compared after clamping, so asking for 9 when the last index, 2, is already chosen changes
    // nothing and runs no handler.
    if (v == value_) return;
    value_ = v;
    refreshShownValue();
    if (!notify) return;
    // Iterates over a copy because a handler may add or remove handlers. One removed during the
    // round still runs in it. Each gets value_ as it is at its turn, so a nested setValue shows to
    // later handlers.
    auto snapshot = handlers_;
    for (auto& entry : snapshot) Runtime::guarded(this, "choice handler", [&, &h = entry.second] { h(value_); });
}

void ChoiceBox::setCaptionLabel(Label* l) {
    caption_ = l;
    refreshShownValue();
}

Label* ChoiceBox::captionLabel() const { return caption_.get(); }

void ChoiceBox::setCaptionPicture(Picture* p) {
    captionPicture_ = p;
    refreshShownValue();
}

void ChoiceBox::refreshShownValue() {
    const ChoiceOption* o = value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
    if (Label* l = caption_.get()) l->setText(o ? o->text : "");
    if (Picture* p = captionPicture_.get()) {
        p->setSprite(o ? o->picture : nullptr);
        p->setEnabled(o && o->picture);
    }
}

void ChoiceBox::show() {
    if (expanded() || !isInteractable() || !isActiveAndEnabled()) return;
    Surface* own = gameObject()->getComponentInParent<Surface>();
    Surface* root = own ? own->rootSurface() : nullptr;
    if (!root) return;

    RectNode* catcher = make::node(root->transform(), "Choice Catcher");
    catcher->stretchToParent();
    auto* cs = catcher->gameObject()->addComponent<Surface>();
    cs->overrideSorting = true;
    // One below the list's order, so the list's items stay clickable above the catcher. With a
    // root order of 5 they get 30004 and 30005.
    cs->sortOrder = root->sortOrder + 29999;
    catcher->gameObject()->addComponent<Picture>()->setColor(Color::clear());
    catcher->gameObject()->addComponent<ChoiceCatcher>()->box = this;
    catcher_ = catcher->gameObject();

    int n = static_cast<int>(options_.size());
    // With the default style, 3 options need 3 * 90 + 16 = 286 and fit; 10 need 916, so the panel
    // stops at 900 and scrolls.
    float contentH = n * style.itemHeight + 2 * style.padding;
    float listH = std::min(contentH, style.maxListHeight);
    RectNode* list = make::node(transform(), "Choice List");
    list->setAnchors({0, 0}, {1, 0});
    list->setPivot({0.5f, 1});
    list->setSizeOffset({0, listH});
    list->setAnchoredPosition({0, 0});
    auto* ls = list->gameObject()->addComponent<Surface>();
    ls->overrideSorting = true;
    ls->sortOrder = root->sortOrder + 30000;
    auto* bg = list->gameObject()->addComponent<Picture>();
    bg->setSprite(style.background);
    bg->setMode(style.background && style.background->border.any() ? PictureMode::Sliced : PictureMode::Simple);
    bg->setColor(style.backgroundColor);
    list_ = list->gameObject();

    // Long lists scroll.
    ScrollPane* pane = make::scrollPane(list->transform(), "Viewport");
    RectNode* view = pane->gameObject()->getComponent<RectNode>();
    view->stretchToParent();
    RectNode* content = pane->content();
    content->setSizeOffset({0, contentH});

    for (int i = 0; i < n; ++i) {
        const ChoiceOption& o = options_[static_cast<size_t>(i)];
        PushButton* item = make::button(content->transform(), "Item " + std::to_string(i) + ": " + o.text, o.text,
                                        style.itemBackground,
                                        i == value_ ? style.itemSelectedColor : style.itemColor);
        RectNode* in = item->gameObject()->getComponent<RectNode>();
        in->setAnchors({0, 1}, {1, 1});
        in->setPivot({0.5f, 1});
        in->setSizeOffset({-2 * style.padding, style.itemHeight});
        // Measured down from the content's top edge: with the default style, item 0 sits at -8 and
        // item 2 at -188.
        in->setAnchoredPosition({0, -style.padding - i * style.itemHeight});
        if (Label* t = item->gameObject()->transform()->find("Text")->gameObject()->getComponent<Label>()) {
            t->setFontSize(style.fontSize);
            t->setColor(style.textColor);
        }
        if (i == value_ && style.checkmark) {
            Picture* check = make::picture(item->transform(), "Checkmark", style.checkmark);
            RectNode* cn = check->rectNode();
            cn->setAnchor({0, 0.5f});
            cn->setSize({style.itemHeight * 0.5f, style.itemHeight * 0.5f});
            cn->setAnchoredPosition({style.itemHeight * 0.4f, 0});
            check->raycastTarget = false;
        }
        Ref<ChoiceBox> self(this);
        item->addClickHandler([self, i] {
            if (ChoiceBox* b = self.get()) {
                // Change handlers run here, while the list is still open. Picking the current item
                // runs none but still closes the list.
                b->setValue(i);
                b->hide();
            }
        });
    }
    // Open upward when the list would leave the screen.
    auto corners = list->worldCorners();
    if (corners[0].y < 0) {
        list->setAnchors({0, 1}, {1, 1});
        list->setPivot({0.5f, 0});
        list->setAnchoredPosition({0, 0});
    }
    if (contentH > listH) pane->setNormalizedPosition({0, 1});
}

void ChoiceBox::hide() {
    if (GameObject* l = list_.get()) destroy(l);
    if (GameObject* c = catcher_.get()) destroy(c);
    // Cleared at once so that expanded() turns false immediately. Calling hide on a closed box
    // does nothing.
    list_.reset();
    catcher_.reset();
}

int ChoiceBox::addChangeHandler(std::function<void(int)> h) {
    // Ids count up from 1 and are not reused after removal, so an old id cannot remove a newer
    // handler.
    handlers_.emplace_back(nextId_, std::move(h));
    return nextId_++;
}

void ChoiceBox::removeChangeHandler(int id) {
    std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
}

}  // namespace eng::ui
