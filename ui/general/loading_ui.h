// The loading scene's controller. At its start it starts the outside
// services in their launch order (advertising, the second analytics service,
// attribution, the app-open advert with its load-then-show actions, remote
// values, analytics) and waits for none of them; then it loads "Main" in the
// background with activation held.
//
// Timeline: the bar grows by frame time x 30.000002 (full after about 3.33 s,
// 200 frames at 60 fps) whatever the load does. When it is full the app-open
// advert is offered again and activation is allowed: "Main" replaces this
// scene on that frame, or as soon as a slower load is done.
//
// Wiring (scenes/loading_scene): uiBar a horizontally filled picture;
// privacyBtn and termsBtn buttons whose clicks call ClickPrivacyBtn and
// ClickTermsBtn.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/scene_manager.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/picture.h"
#include "engine/ui/push_button.h"

class LoadingUI : public eng::Component {
public:
    static constexpr float kFillRate = 30.000002f;  // progress units per second
    static constexpr const char* kNextScene = "Main";

    eng::Ref<eng::ui::Picture> uiBar;
    float curProgressValue = 0;
    std::shared_ptr<eng::SceneLoad> operation;
    bool loadCompleted = false;
    eng::Ref<eng::ui::PushButton> privacyBtn, termsBtn;

    std::string typeName() const override { return "LoadingUI"; }
    void onStart() override;
    void onUpdate() override;

    void ClickPrivacyBtn();
    void ClickTermsBtn();
    eng::Sequence AsyncLoading();
};
