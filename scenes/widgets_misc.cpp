/*
 * Turns a JSON document into a layout and the layout into live objects. Load starts from the
 * struct's defaults and overwrites a field when the document holds a usable value for it, so a bad
 * entry costs that entry and not the whole layout. BuildWidgetsMiscScene then creates the camera,
 * the surface, the cards and the carousel, and returns plain pointers to what it made. The
 * carousel's node stays inactive until its cards and settings are in place. The item list has no
 * built-in entries, so without a document the carousel gets no cards.
 */
#include "scenes/widgets_misc.h"

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/builders.h"
#include "engine/ui/sprite.h"
#include "framework/i18n/i18n_text.h"
#include "scenes/config_reader.h"
#include "ui/general/fps_watcher.h"
#include "ui/general/rotation_diagram_2d.h"
#include "ui/general/text_outline.h"

namespace cubemerge {
namespace {

constexpr const char* kLogContext = "WidgetsMiscScene";
using Json = ConfigReader::Json;
// Shared by all the readers here, so their messages carry the same log context and asset name.
const ConfigReader kConfig{kLogContext, kWidgetsMiscAsset};

// A missing key returns silently, a malformed one is reported through keep, and in both cases out
// is untouched. [340, 440] is taken; [340] and ["340", 440] are not.
void readVec2(const Json& j, const char* key, eng::Vec2& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The type and size tests come first, so that the element lookups after them are in range.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return kConfig.keep(key, "is not two numbers");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void readString(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // keep returns nothing, so its call can stand in the return of a void function; it reports and
    // leaves before out is written.
    if (!it->is_string()) return kConfig.keep(key, "is not a text");
    out = it->get<std::string>();
}

// Replaces the whole list and does not merge into it. An empty list in the document therefore
// gives no cards, while a missing or malformed one leaves out as it was.
void readItems(const Json& doc, std::vector<WidgetsMiscLayout::Item>& out) {
    auto it = doc.find("items");
    if (it == doc.end()) return;
    if (!it->is_array()) return kConfig.keep("items", "is not a list");
    // Cleared after the type check, so a value that is not a list cannot wipe the existing items.
    out.clear();
    for (const Json& entry : *it) {
        // A skipped entry leaves no hole: if entry 1 of three is not an object, entry 2 becomes
        // item 1 and its card is named "Item1".
        if (!entry.is_object()) {
            kConfig.keep("items", "holds an entry that is not an object; it is skipped");
            continue;
        }
        // Fresh for each entry, so a field that is absent gets the struct's default and not the
        // previous card's value.
        WidgetsMiscLayout::Item item;
        readString(entry, "caption_key", item.captionKey);
        kConfig.readColor(entry, "color", item.color);
        readString(entry, "icon", item.icon);
        out.push_back(std::move(item));
    }
}

// A card: the coloured face (the drag target), its icon and its outlined caption.
eng::GameObject* buildItem(eng::Transform* parent, const WidgetsMiscLayout& L, const WidgetsMiscLayout::Item& item,
                           size_t index) {
    eng::ui::Picture* card = eng::ui::make::picture(parent, "Item" + std::to_string(index), nullptr, item.color);
    card->rectNode()->setSize(L.itemSize);

    if (!item.icon.empty()) {
        eng::ui::Picture* icon = eng::ui::make::picture(card->transform(), "Icon", eng::ui::loadSprite(item.icon));
        icon->rectNode()->setSize(L.iconSize, L.iconSize);
        icon->rectNode()->setAnchoredPosition({0, L.iconY});
        icon->setPreserveAspect(true);
        // The icon and the caption let presses through, so a drag that starts on them still
        // reaches the card.
        icon->raycastTarget = false;
    }

    eng::ui::Label* caption =
        eng::ui::make::label(card->transform(), "Caption", item.captionKey, L.captionFontSize, L.captionColor);
    eng::ui::RectNode* n = caption->rectNode();
    // Anchored along the card's whole bottom edge with the pivot at its own bottom: the zero in
    // the size offset means the card's full width, and the height is absolute. With the defaults
    // the caption covers 24 to 114 above the edge.
    n->setAnchors({0, 0}, {1, 0});
    n->setPivot({0.5f, 0});
    n->setSizeOffset({0, L.captionHeight});
    n->setAnchoredPosition({0, L.captionBottom});
    caption->setAlignment(eng::ui::TextAnchor::MiddleCenter);
    caption->setWrap(false);
    caption->raycastTarget = false;
    caption->gameObject()->addComponent<VornUtils::I18n::I18NText>();
    auto* outline = caption->gameObject()->addComponent<Game::TextOutline>();
    outline->OutlineColor = L.outlineColor;
    outline->OutlineDistance = L.outlineDistance;
    return card->gameObject();
}

}  // namespace

// Reads section by section into a layout that already holds the defaults, so returning early or
// skipping a value still gives a usable layout.
WidgetsMiscLayout WidgetsMiscLayout::Load() {
    WidgetsMiscLayout L;
    auto doc = kConfig.document("the built-in layout is used");
    if (!doc) {
        return L;
    }
    kConfig.readColor(*doc, "background", L.background);
    const Json& carousel = ConfigReader::section(*doc, "carousel");
    kConfig.readFloat(carousel, "y", L.carouselY);
    readVec2(carousel, "item_size", L.itemSize);
    kConfig.readFloat(carousel, "offset", L.offset);
    kConfig.readFloat(carousel, "scale_min", L.scaleMin);
    kConfig.readFloat(carousel, "scale_max", L.scaleMax);
    const Json& icon = ConfigReader::section(*doc, "icon");
    kConfig.readFloat(icon, "size", L.iconSize);
    kConfig.readFloat(icon, "y", L.iconY);
    const Json& caption = ConfigReader::section(*doc, "caption");
    // The field is an int but the reader fills a float, so the value passes through a temporary
    // that starts at the current size. A missing key thus passes the range test unchanged; 60.9
    // becomes 60, and 0.5 or 401 keeps the default.
    float fontSize = static_cast<float>(L.captionFontSize);
    kConfig.readFloat(caption, "font_size", fontSize);
    if (fontSize >= 1 && fontSize <= 400)
        L.captionFontSize = static_cast<int>(fontSize);
    else
        kConfig.keep("font_size", "is outside 1 to 400");
    kConfig.readFloat(caption, "height", L.captionHeight);
    kConfig.readFloat(caption, "bottom", L.captionBottom);
    kConfig.readColor(caption, "color", L.captionColor);
    kConfig.readColor(caption, "outline_color", L.outlineColor);
    readVec2(caption, "outline_distance", L.outlineDistance);
    readItems(*doc, L.items);
    return L;
}

// The order matters for the carousel: node off, cards added, component added and set up, node on.
// The camera and the counter are separate objects outside the surface.
WidgetsMiscScene BuildWidgetsMiscScene(const WidgetsMiscLayout& L) {
    WidgetsMiscScene scene;
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<eng::Camera>()->backgroundColor = L.background;

    scene.surface = eng::ui::make::surface("Surface");
    eng::ui::RectNode* root = eng::ui::make::node(scene.surface->transform(), "Carousel");
    root->setSize(L.itemSize);
    root->setAnchoredPosition({0, L.carouselY});
    // The carousel takes its children when it is created: add them first.
    root->gameObject()->setActive(false);
    // Keeps scene.items, the card names and the node's children in the same order as the layout's
    // items.
    for (size_t i = 0; i < L.items.size(); ++i)
        scene.items.push_back(buildItem(root->transform(), L, L.items[i], i));
    scene.carousel = root->gameObject()->addComponent<RotationDiagram2D>();
    scene.carousel->ItemSize = L.itemSize;
    scene.carousel->Offset = L.offset;
    scene.carousel->ScaleTimesMin = L.scaleMin;
    scene.carousel->ScaleTimesMax = L.scaleMax;
    // Switched on last, so that the carousel is not active before its size, offset and scale
    // limits are set.
    root->gameObject()->setActive(true);

    scene.watcher = eng::GameObject::create("[FPSWatcher]")->addComponent<FPSWatcher>();
    return scene;
}

}  // namespace cubemerge
