// Windows from a skeleton template under a real window manager, at 540 × 960.
#pragma once

#include <cmath>
#include <functional>

#include "engine/render/screen.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui.h"
#include "framework/singletons/ui_manager.h"
#include "scenes/window_skeleton.h"
#include "support/runtime_fixture.h"
#include "ui/general/ui_pop_animate.h"

namespace poptest {

using Kind = UIPopAnimate::ANIMATE_STATE;

// The window's own class: what the manager finds it by.
class ProbeWnd : public eng::Component {
public:
    std::string typeName() const override { return "ProbeWnd"; }
};

class PopTest : public cmtest::RuntimeTest {
protected:
    static constexpr float kRestY = 100;  // the content panel's place in the template

    void SetUp() override {
        RuntimeTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::ui::Surface* surface = eng::ui::make::surface("UIRoot");
        manager = surface->gameObject()->addComponent<VornUtils::UIManager>();
        useWindow();
        step();
    }

    // The template of ProbeWnd, with the animation set up by configure.
    void useWindow(std::function<void(UIPopAnimate*)> configure = {}) {
        auto t = eng::templates::add("ui/ProbeWnd", [configure] {
            cubemerge::WindowLook look;
            look.contentOffset = {0, kRestY};
            cubemerge::WindowSkeleton w = cubemerge::buildWindowSkeleton("ProbeWnd", look);
            w.root->addComponent<ProbeWnd>();
            if (configure) configure(w.pop);
            return w.root;
        });
        manager->mPrefabList = {t};
    }

    // Gets (and so shows) the window, as the game does.
    ProbeWnd* open() {
        ProbeWnd* w = VornUtils::UIManager::Instance->GetWindow<ProbeWnd>();
        if (!w) return nullptr;
        window = w->gameObject();
        windowRef = window;
        pop = window->getComponent<UIPopAnimate>();
        content = pop->content->transform();
        return w;
    }

    float alpha() const { return window->getComponent<eng::ui::OpacityGroup>()->alpha(); }
    float darkAlpha() const { return pop->darkImage->alpha(); }
    float scale() const { return content->localScale().x; }
    // Degrees between the content's rotation and its rest (identity).
    float turned() const {
        eng::Quat q = content->localRotation();
        float w = std::fabs(q.w) > 1 ? 1 : std::fabs(q.w);
        return 2 * std::acos(w) * 180 / eng::kPi;
    }
    // Steps until `seconds` of game time have passed since `from`.
    static void until(double from, double seconds) { stepSeconds(from + seconds - eng::Time::time()); }

    VornUtils::UIManager* manager = nullptr;
    eng::GameObject* window = nullptr;
    eng::Ref<eng::GameObject> windowRef;  // reads as none once destroyed
    UIPopAnimate* pop = nullptr;
    eng::Transform* content = nullptr;
};

}  // namespace poptest
