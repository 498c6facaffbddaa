/*
 * Builds the small pieces that the window templates are put together from, so that captions,
 * buttons and pictures follow the same rules everywhere. The captioned helpers stack:
 * iconTextButton and iconButton start from button, which sends its caption through fitCaption,
 * padCaption and localise, while text uses fitCaption and a fixed box. Most helpers return the
 * object they made or changed, so calls can be nested. Templates for flying pictures and labels
 * are made without a parent, and flyTo fetches its template by path. tierTiles draws its pictures
 * from SVG text, one for each different colour.
 */
#include "scenes/window_parts.h"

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
#include "engine/ui/text_mesh_painter.h"
#include "framework/pools/bhv_easy_pool.h"
#include "framework/widgets/ui_frame_index.h"
#include "framework/widgets/ui_image_fly_to.h"
#include "framework/widgets/ui_roll_number.h"
#include "scenes/localised_label.h"
#include "scenes/window_skeleton.h"

namespace cubemerge::parts {

eng::ui::Label* fitCaption(eng::ui::Label* l, int size) {
    l->setFontSize(size);
    l->setWrap(false);
    l->setBestFitRange(std::max(1, static_cast<int>(static_cast<float>(size) * kSmallestShare)), size);
    l->setBestFit(true);
    return l;
}

// The offsets are measured from the parent's edges, so the maximum ones are negative. On a button
// of 460 x 140 the caption gets 404 x 116.
eng::ui::Label* padCaption(eng::ui::Label* l) {
    eng::ui::RectNode* r = l->rectNode();
    r->stretchToParent();
    r->setOffsetMin({kCaptionPadding.x, kCaptionPadding.y});
    r->setOffsetMax({-kCaptionPadding.x, -kCaptionPadding.y});
    return l;
}

// Best fit works against the label's box, so a box that is too small shrinks the words instead of
// moving them. A caller that wants another range sets it after this call, as tileNumber does.
eng::ui::Label* text(Transform* parent, const std::string& name, const std::string& s, int size, Color color,
                     Vec2 anchor, Vec2 at, Vec2 box) {
    eng::ui::Label* l = make::label(parent, name, s, size, color);
    l->setAlignment(eng::ui::TextAnchor::MiddleCenter);
    l->raycastTarget = false;
    fitCaption(l, size);
    localise(l);
    return place(l, anchor, at, box);
}

// With a null sprite name the picture has no sprite and shows its plain colour, which the ticket's
// shade and the red dot use. It takes no presses.
eng::ui::Picture* image(Transform* parent, const std::string& name, const char* sprite, Vec2 anchor, Vec2 at,
                        Vec2 box, Color color) {
    eng::ui::Picture* p = make::picture(parent, name, sprite ? eng::ui::loadSprite(sprite) : nullptr, color);
    p->raycastTarget = false;
    return place(p, anchor, at, box);
}

// Finds the caption by the child name "Text". A null button, a missing child or a child without a
// Label gives null, so callers test the result.
eng::ui::Label* captionOf(eng::ui::PushButton* b) {
    eng::Transform* c = b ? b->transform()->find("Text") : nullptr;
    return c ? c->gameObject()->getComponent<eng::ui::Label>() : nullptr;
}

// When available is false the grey button picture replaces the given one, the caption is dimmed
// and the button does not react to presses.
eng::ui::PushButton* button(Transform* parent, const std::string& name, const std::string& caption,
                            const char* sprite, Vec2 anchor, Vec2 at, Vec2 box, int fontSize,
                            bool available) {
    eng::ui::SpritePtr look = eng::ui::loadSprite(available ? sprite : "ui/button_gray");
    eng::ui::PushButton* b = make::button(parent, name, caption, look);
    place(b, anchor, at, box);
    if (eng::ui::Label* l = captionOf(b)) {
        l->setColor(available ? Color::white() : Color{0.85f, 0.85f, 0.88f, 1});
        l->setFontStyle(eng::ui::FontStyle::Bold);
        l->raycastTarget = false;
        // padCaption stretches the label over the button, so the box that best fit works in
        // follows the button's size.
        padCaption(fitCaption(l, fontSize));
        localise(l);
    }
    b->setInteractable(available);
    return b;
}

eng::ui::PushButton* iconTextButton(Transform* parent, const std::string& name, const std::string& caption,
                                    const char* sprite, const char* icon, Vec2 anchor, Vec2 at, Vec2 box,
                                    int fontSize, bool available) {
    eng::ui::PushButton* b = button(parent, name, caption, sprite, anchor, at, box, fontSize, available);
    // Half the button's height: the caption keeps most of the room.
    const float side = std::max(1.0f, std::min(box.y - 2 * kCaptionPadding.y, box.y * 0.5f));
    eng::ui::SpritePtr picture = eng::ui::loadSprite(icon);
    // The null test comes first because a sprite that failed to load must not be passed to
    // greyscaleSprite.
    if (!available && picture) picture = eng::ui::greyscaleSprite(picture);
    eng::ui::Picture* p = make::picture(b->transform(), "Icon", picture);
    p->raycastTarget = false;
    p->setPreserveAspect(true);
    // The anchor is the middle of the left edge and the pivot is the icon's centre, hence the half
    // side: with a side of 70 the centre is at 63 and the icon covers 28 to 98.
    place(p, {0, 0.5f}, {kCaptionPadding.x + side / 2, 0}, {side, side});
    // Moves just the left and bottom offsets; the right and top ones from padCaption stay. With a
    // side of 70 the caption starts at 28 + 70 + 14 = 112, which leaves 320 on a button 460 wide.
    if (eng::ui::Label* l = captionOf(b))
        l->rectNode()->setOffsetMin({kCaptionPadding.x + side + kIconGap, kCaptionPadding.y});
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

// The centre is 18 in from both edges and the dot is 36 wide, so it fills the parent's top right
// corner without reaching past it. It starts hidden, and the caller switches it on.
eng::ui::Picture* redDot(Transform* parent) {
    eng::ui::Picture* dot = image(parent, "RedDot", nullptr, {1, 1}, {-18, -18}, {36, 36}, Color{0.95f, 0.2f, 0.2f, 1});
    dot->gameObject()->setActive(false);
    return dot;
}

// Puts the roller on the label's own object, so the label must not be null and the two live and go
// together.
VornUtils::UIRollNumber* roller(eng::ui::Label* label, VALUE_TYPE type, const std::string& format) {
    auto* roll = label->gameObject()->addComponent<VornUtils::UIRollNumber>();
    roll->textLabel = label;
    roll->valueType = type;
    roll->formatTemplate = format;
    roll->lerpValue = 0.15f;
    return roll;
}

// Made with a null parent, as a template to copy and not as part of a window.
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
    // Entry i is "ui/prize_" followed by i, and each load result is stored as it comes, so the
    // frame number matches the prize number.
    for (int i = 0; i < 9; ++i) chips.push_back(eng::ui::loadSprite("ui/prize_" + std::to_string(i)));
    frame->SetSprites(chips);
    return go;
}

// The group and the text are on separate objects: the group on the outer node covers the text
// below it and lets presses through.
eng::GameObject* floatingLabel() {
    eng::ui::RectNode* node = make::node(nullptr, "gui_coreNub_txt");
    place(node, {0.5f, 0.5f}, {0, 0}, {320, 90});
    node->gameObject()->addComponent<eng::ui::OpacityGroup>()->blocksRaycasts = false;
    mergeText(text(node->transform(), "Text", "+10", 64, kGold, {0.5f, 0.5f}, {0, 0}, {320, 90}));
    return node->gameObject();
}

// Changes the given label and returns the same one. Each call adds an outline component, so use it
// once per label.
eng::ui::Label* mergeText(eng::ui::Label* label) {
    label->setFontStyle(eng::ui::FontStyle::Bold);
    auto* outline = label->gameObject()->addComponent<eng::ui::LabelOutline>();
    outline->setColor(kInk);
    // In surface units: about two screen pixels on a 540-wide window.
    outline->setDistance({4, 4});
    return label;
}

// A burst of pictures flying to target, from a pool of copies of the template at path.
VornUtils::UIImageFlyTo* flyTo(Transform* parent, const std::string& name, const char* path, eng::GameObject* target,
                               int count) {
    eng::ui::RectNode* node = make::node(parent, name);
    place(node, {0.5f, 0.5f}, {0, 0}, {10, 10});
    eng::GameObject* go = node->gameObject();
    auto* pool = go->addComponent<VornUtils::BhvEasyPool>();
    pool->cloneObject = eng::templates::get(path);
    // The pool starts with as many copies as one burst emits, so count sets both numbers.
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

// The colour and the outline are drawn into the picture itself, so another colour needs another
// sprite.
eng::ui::SpritePtr wordSprite(const std::string& word, Color color, const std::string& textTag) {
    eng::ui::WordPictureStyle style;
    style.text = word;
    style.size = 256;
    style.color = color;
    style.outline = 6;
    style.language = textTag;
    return eng::ui::makeSprite(eng::ui::wordPicture(style), {}, "word:" + word);
}

// Changes the pop animation that w points to. Automatic ending is off, and fading out is set to
// disable the window instead of destroying it.
void closeByCode(WindowSkeleton& w) {
    w.pop->isAutoEndAnimate = false;
    w.pop->isFadeOutDisable = true;
    w.pop->isFadeOutDestroy = false;
}

// Tier pictures of the target strip and the level-complete window: a tile in
// the cube's colour with a dark face, so the number written on it reads on
// every tier colour and is shown once. Picture i is ladder row i + 2, as the
// HUD counts them.
namespace {

constexpr int kFirstTileRow = 2;
constexpr int kTileRows = 40;

std::string hexOf(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

}  // namespace

// Returns 40 entries for rows 2 to 41, so row 5 is entry 3. Rows whose colours give the same hex
// text share one sprite. A row without a material, or a failed load of the whole set, gets the
// grey-blue fallback colour.
std::vector<eng::ui::SpritePtr> tierTiles() {
    std::vector<eng::ui::SpritePtr> tiles;
    std::shared_ptr<BlockMat> colours = BlockMat::Load();
    std::map<std::string, eng::ui::SpritePtr> byColour;
    for (int row = kFirstTileRow; row < kFirstTileRow + kTileRows; ++row) {
        const eng::MaterialPtr m = colours ? colours->ForRow(row) : nullptr;
        const std::string colour = hexOf(m ? m->color() : Color{0.6f, 0.6f, 0.7f, 1});
        // A reference into the map: a new colour starts as null, and assigning to tile below
        // stores the sprite for later rows.
        eng::ui::SpritePtr& tile = byColour[colour];
        if (!tile) {
            // The dark rectangle set 5 lower shows as the tile's bottom edge, and the inner face
            // is inset by 13 on every side to leave a coloured rim. The text goes through fmt, so
            // a literal brace added to it must be doubled.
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
    // Starts without a number; the caller writes it later and best fit then adapts to it.
    eng::ui::Label* l = text(tile, "Num", "", maxSize, Color::white(), {0.5f, 0.5f}, {0, 2}, box);
    l->setFontStyle(eng::ui::FontStyle::Bold);
    // Replaces the range that text() has set: for a maxSize of 64 the lower limit drops from 28 to
    // 20. maxSize should therefore not be below 20.
    l->setBestFitRange(20, maxSize);
    l->setBestFit(true);
    return l;
}

}  // namespace cubemerge::parts
