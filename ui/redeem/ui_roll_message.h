// The winners ticker: two lines scroll from right to left in turns, each a
// made-up announcement ("{0} won {1} {2} minutes ago" in the player's
// language) with a three-letter player tag and a prize drawn by weight,
// after a four-character code. One cycle is 18.5 s: place the first line,
// 0.5 s, scroll it (12 s, linear), 8 s, place and scroll the second, 10 s.
// Draws come from the engine's seeded random source, so seeded runs repeat.
//
// Template wiring: sits on a masked strip; `scrollText` and `scrollText2`
// are its two labels.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"

namespace VornUtils {

class UIRollMessage : public eng::Component {
public:
    static constexpr const char* str = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    eng::Ref<eng::GameObject> root;
    bool isShow = true;
    eng::Ref<eng::ui::OpacityGroup> canvasGroup;
    eng::Ref<eng::ui::Label> scrollText, scrollText2;
    float width = 1130;

    static std::string CreateRandomCode();
    static std::string CreateRandomCodeFor3();
    // A prize text drawn by weight.
    static std::string RandomPrize();
    // One line: a code and an announcement in the current language.
    static std::string CreateLine();

    void onStart() override;

private:
    eng::Sequence Cycle();
    void place(eng::ui::Label* text);
    void scroll(eng::ui::Label* text);
};

}  // namespace VornUtils
