// Shared building blocks of the window templates: placing, captions,
// buttons, pictures, rolling numbers, flying pictures and tier tiles.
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

// A centred, localised caption that takes no presses.
eng::ui::Label* text(Transform* parent, const std::string& name, const std::string& s, int size, Color color,
                     Vec2 anchor, Vec2 at, Vec2 box);
eng::ui::Picture* image(Transform* parent, const std::string& name, const char* sprite, Vec2 anchor, Vec2 at,
                        Vec2 box, Color color = Color::white());
// A button with a white bold caption; greyed and inert when its window is not built yet.
eng::ui::PushButton* button(Transform* parent, const std::string& name, const std::string& caption,
                            const char* sprite, Vec2 anchor, Vec2 at, Vec2 box, int fontSize = 48,
                            bool available = true);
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
// A picture drawn from a word, for the praise pictures.
eng::ui::SpritePtr wordSprite(const std::string& word, Color color);
// The window closes only when its code says so.
void closeByCode(WindowSkeleton& w);

// Tier pictures of the target strip and the level-complete window; picture i
// is ladder row i + 2, as the HUD counts them.
std::vector<eng::ui::SpritePtr> tierTiles();
// A number written on a tier tile: bold white, shrunk to fit long ones.
eng::ui::Label* tileNumber(Transform* tile, Vec2 box, int maxSize);

}  // namespace parts
}  // namespace cubemerge
