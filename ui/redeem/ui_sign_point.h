// Keeps the HUD's sign-in red dot true while the game runs: shown exactly
// while the day's sign-in gift waits, so it goes out when the gift is taken
// and comes back when the calendar day changes. Before the first-run
// tutorial is complete the dot keeps the state it has.
//
// Wiring: on the daily button, `dot` the red dot below it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"

class UISignPoint : public eng::Component {
public:
    eng::Ref<eng::GameObject> dot;

    std::string typeName() const override { return "UISignPoint"; }
    void onUpdate() override;

private:
    // What the dot was last worked out from: it is worked out again only when either changes.
    std::int64_t day_ = -1;
    std::string lastSign_;
};
