// The parts every window shares, as a builder: a root that fills the window
// surface with an opacity group and the pop animation, an optional dark
// backdrop that catches touches meant for the game below, and a centred
// content panel that the animation moves. Window templates add their own
// class and widgets under `content`.
//
//   eng::templates::add("ui/UILevelDone", [] {
//       WindowSkeleton w = buildWindowSkeleton("UILevelDone");
//       w.root->addComponent<UILevelDone>();
//       ...children of w.content...
//       return w.root;
//   });
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/picture.h"
#include "ui/general/ui_pop_animate.h"

namespace cubemerge {

struct WindowLook {
    bool backdrop = true;
    eng::Color backdropColor{0, 0, 0, 0.7f};
    eng::Vec2 contentSize{900, 1100};  // surface units
    eng::Vec2 contentOffset{0, 0};     // from the surface's centre
    std::string panelSprite = "ui/panel";  // empty: a plain rectangle
    eng::Color panelColor = eng::Color::white();
};

struct WindowSkeleton {
    eng::GameObject* root = nullptr;
    eng::ui::OpacityGroup* group = nullptr;
    UIPopAnimate* pop = nullptr;
    eng::ui::Picture* backdrop = nullptr;  // none without one
    eng::ui::Picture* panel = nullptr;
    eng::Transform* content = nullptr;  // the panel's transform
};

// A window root named `name` under parent (a root object when null).
WindowSkeleton buildWindowSkeleton(const std::string& name, const WindowLook& look = {},
                                   eng::Transform* parent = nullptr);

// A short message that pops in over the game, stays `seconds` and pops out
// and away by itself; no backdrop, touches pass through.
struct ToastSkeleton {
    WindowSkeleton window;
    eng::ui::Label* text = nullptr;
};
ToastSkeleton buildToast(const std::string& name, const std::string& message, float seconds = 1.5f,
                         eng::Transform* parent = nullptr);

// "ui/SampleWnd": a skeleton with a title and a close button that pops the
// window out; for trying window looks and the animation kinds.
inline constexpr const char* kSampleWindowPath = "ui/SampleWnd";
void registerSampleWindow();

}  // namespace cubemerge
