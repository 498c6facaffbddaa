// Shared building blocks of the window templates: placing, captions,
// buttons, pictures, rolling numbers, flying pictures and tier tiles.
//
// Captions read in every language when built with these helpers:
// - `text` lays its words on one line (a "\n" breaks it) and shrinks them to
//   fit its box (best fit down to kSmallestShare of the size). Give it a box
//   that keeps clear of the pictures beside it: a title between two corner
//   stars gets `between(panelWidth, corner)` as its width.
// - `button` puts its caption inside the button minus kCaptionPadding,
//   shrunk to fit there; `iconTextButton` puts an icon at the left edge of
//   that room and the caption in what is left, side by side, never over it.
//     auto* b = iconTextButton(c, "doubleGetBtn", "$lvdone_double", "ui/button_orange", "ui/icon_video",
//                              {0.5f, 0}, {0, 250}, {460, 140}, 60);
// - `fitCaption` gives a label made otherwise the same one-line best fit, and
//   `padCaption` keeps it inside its button's padding.
// Texts written "$key" are localised.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/builders.h"
#include "engine/ui/sprite.h"
#include "framework/utils/string_tool.h"

namespace VornUtils {
class UIRollNumber;
class UIImageFlyTo;
}  // namespace VornUtils

namespace cubemerge {
struct WindowSkeleton;

namespace parts {

using eng::Color;
using eng::Transform;
using eng::Vec2;
namespace make = eng::ui::make;
using VornUtils::StringTool::VALUE_TYPE;

inline const Color kInk{0.16f, 0.18f, 0.28f, 1};
inline const Color kGold{1.0f, 0.80f, 0.20f, 1};
inline const Color kGreen{0.30f, 0.85f, 0.45f, 1};
inline const Color kCountdownRed{1.0f, 0.30f, 0.28f, 1};
inline const Color kDeclineInk{0.30f, 0.32f, 0.40f, 1};

inline constexpr const char* kFlyCoin = "ui/parts/FlyCoin";
inline constexpr const char* kFlyGreenCoin = "ui/parts/FlyGreenCoin";
inline constexpr const char* kFlyChip = "ui/parts/FlyChip";
inline constexpr const char* kFloatingLabel = "ui/parts/FloatingCoinLabel";

// Praise banners, floating merge texts and flying pictures of the HUD and the
// bar carry this tag; the main scene draws them in its effects layer, over
// the HUD and the bar and under every window.
inline constexpr const char* kEffectsLayerTag = "EffectsLayer";
template <class C>
C* overHud(C* c) {
    c->gameObject()->setTag(kEffectsLayerTag);
    return c;
}

inline eng::ui::RectNode* rectOf(eng::Component* c) { return c->gameObject()->getComponent<eng::ui::RectNode>(); }

template <class C>
C* place(C* c, Vec2 anchor, Vec2 position, Vec2 size) {
    eng::ui::RectNode* r = rectOf(c);
    r->setAnchor(anchor);
    r->setPivot({0.5f, 0.5f});
    r->setSize(size);
    r->setAnchoredPosition(position);
    return c;
}

// Room kept between a button's edge and its caption (or icon), surface units.
struct Padding {
    float x = 0, y = 0;
};
inline constexpr Padding kCaptionPadding{28, 12};
// Gap between a button's icon and its caption.
inline constexpr float kIconGap = 14;
// A caption shrinks to fit down to this share of its size, no further.
inline constexpr float kSmallestShare = 0.45f;

// One line (breaking only at "\n"), the largest size up to `size` at which it fits its box.
eng::ui::Label* fitCaption(eng::ui::Label* l, int size);
// Stretches a caption over its parent (a button, a plate) less kCaptionPadding.
eng::ui::Label* padCaption(eng::ui::Label* l);
// The width of a box centred between two corner pictures `corner` wide (from
// the edge to their far side) on a panel `panelWidth` wide, with padding.
inline float between(float panelWidth, float corner) { return panelWidth - 2 * (corner + kCaptionPadding.x); }

// A centred, localised caption that takes no presses; shrunk to fit its box.
eng::ui::Label* text(Transform* parent, const std::string& name, const std::string& s, int size, Color color,
                     Vec2 anchor, Vec2 at, Vec2 box);
eng::ui::Picture* image(Transform* parent, const std::string& name, const char* sprite, Vec2 anchor, Vec2 at,
                        Vec2 box, Color color = Color::white());
// A button with a white bold caption inside its padding; greyed and inert
// when its window is not built yet.
eng::ui::PushButton* button(Transform* parent, const std::string& name, const std::string& caption,
                            const char* sprite, Vec2 anchor, Vec2 at, Vec2 box, int fontSize = 48,
                            bool available = true);
// A button with an icon (named "Icon", half the button's height) at the left
// of its padding and its caption beside it, both inside the padding.
eng::ui::PushButton* iconTextButton(Transform* parent, const std::string& name, const std::string& caption,
                                    const char* sprite, const char* icon, Vec2 anchor, Vec2 at, Vec2 box,
                                    int fontSize = 48, bool available = true);
// The caption label of a button made by button or iconTextButton.
eng::ui::Label* captionOf(eng::ui::PushButton* b);
// An icon button of the HUD; without its window it is greyed and does nothing.
eng::ui::PushButton* iconButton(Transform* parent, const std::string& name, const char* icon, Vec2 anchor, Vec2 at,
                                bool available);
eng::ui::Picture* redDot(Transform* parent);
VornUtils::UIRollNumber* roller(eng::ui::Label* label, VALUE_TYPE type, const std::string& format = "{{0}}");
eng::GameObject* flyingPicture(const char* sprite);
eng::GameObject* flyingChip();
eng::GameObject* floatingLabel();
// A merge text ("+10", "X2"): outlined in ink, so the gold reads on the white arena.
eng::ui::Label* mergeText(eng::ui::Label* label);
// A burst of pictures flying to target, from a pool of copies of the template at path.
VornUtils::UIImageFlyTo* flyTo(Transform* parent, const std::string& name, const char* path, eng::GameObject* target,
                               int count);
// A picture drawn from a word, for the praise pictures: shaped like a label,
// in the faces of the language `textTag` names ("th", "ja"; empty: the one shown now).
eng::ui::SpritePtr wordSprite(const std::string& word, Color color, const std::string& textTag = {});
// The window closes only when its code says so.
void closeByCode(WindowSkeleton& w);

// Tier pictures of the target strip and the level-complete window; picture i
// is ladder row i + 2, as the HUD counts them.
std::vector<eng::ui::SpritePtr> tierTiles();
// A number written on a tier tile: bold white, shrunk to fit long ones.
eng::ui::Label* tileNumber(Transform* tile, Vec2 box, int maxSize);

}  // namespace parts
}  // namespace cubemerge
