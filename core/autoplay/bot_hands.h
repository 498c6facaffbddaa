// What the bot's window answerers and errands may do: act through the pointer
// as a player does, after a pause as a player would, with the bot's seeded
// choices. Nothing here calls game code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/gameobject.h"

namespace eng::ui {
class PushButton;
}

namespace autoplay {

struct BotSettings;

class BotHands {
public:
    virtual ~BotHands() = default;
    // Presses on the object's place now; the lift follows next frame.
    virtual void Tap(eng::GameObject* target) = 0;
    // Presses on the first screen point (pixels from the bottom-left), moves
    // through the others one a frame and lifts on the last.
    virtual void Stroke(std::vector<eng::Vec2> screenPoints) = 0;
    // Types text into the focused text field, as a keyboard does.
    virtual void Type(const std::string& utf8) = 0;
    // True once the seeded pause of this window's opening is over; the first
    // call of a new opening starts it and returns false.
    virtual bool Pondered(const void* window, int opening) = 0;
    virtual eng::Rng& Rng() = 0;
    virtual const BotSettings& Settings() const = 0;
};

// Reading the screen as a player does.
bool Shown(const eng::Component* c);
// A button a player can see to press: a bare label that fades in is not yet.
bool Readable(const eng::ui::PushButton* b);
// The first object of that name at any depth below root.
eng::GameObject* FindBelow(eng::Transform* root, std::string_view name);
// The screen point (pixels from the bottom-left) at the centre of an interface object.
eng::Vec2 ScreenCentre(const eng::GameObject* target);

}  // namespace autoplay
