// The award box window: the free play drawn, as its picture, in a small panel.
#include "scenes/award_window.h"

#include <vector>

#include "engine/scene/templates.h"
#include "engine/ui/sprite.h"
#include "framework/widgets/ui_frame_index.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/award/ui_award_wnd.h"

namespace cubemerge {

using namespace parts;

namespace {

eng::GameObject* buildAwardWindow() {
    WindowLook look;
    look.contentSize = {760, 760};
    WindowSkeleton w = buildWindowSkeleton("UIAwardWnd", look);
    // Its out-animation plays on PopEnd, so the window really goes.
    w.pop->isAutoEndAnimate = false;
    w.pop->isEndPlay = true;
    w.pop->isFadeOutDisable = true;
    w.pop->isFadeOutDestroy = false;
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UIAwardWnd>();
    wnd->uIPopAnimate = w.pop;
    Transform* c = w.content;
    text(c, "Title", "$award_title", 80, kInk, {0.5f, 1}, {0, -110}, {640, 110});
    image(c, "Rays", "ui/wheel_light", {0.5f, 0.5f}, {0, -60}, {520, 520}, Color{1, 0.9f, 0.5f, 0.5f});
    auto* play = image(c, "Play", "ui/icon_spin", {0.5f, 0.5f}, {0, -60}, {340, 340});
    auto* frames = play->gameObject()->addComponent<VornUtils::UIFrameIndex>();
    frames->lockedSize = true;  // the pictures fill the box, whatever their own size
    frames->SetSprites({eng::ui::loadSprite("ui/icon_spin"), eng::ui::loadSprite("ui/icon_slots"),
                        eng::ui::loadSprite("ui/icon_ticket")});
    wnd->frameIndex = frames;
    return w.root;
}

}  // namespace

void RegisterAwardWindow() { eng::templates::add("ui/UIAwardWnd", buildAwardWindow); }

}  // namespace cubemerge
