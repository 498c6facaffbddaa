/*
 * Opens and closes the settings window and routes its button presses by object name. The two
 * methods share open_: Init sets it, the first close press clears it, and later close presses
 * return early until Init runs again. The animation component is optional; without it, closing
 * just deactivates the window.
 */
#include "ui/general/ui_set_wnd.h"

#include <string>

#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "ui/general/document_links.h"

void UISetWnd::Init() {
    eng::log::info("UISetWnd", "settings opened");
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowOpen, gameObject());
    open_ = true;
    ++openings_;
    // Activation starts the pop-in by itself when isAutoStartAnimate is set, so only an already
    // active window needs the direct call.
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
    else if (UIPopAnimate* pop = _uipopAnimate.get()) pop->OnPlayAnimationIn();
}

void UISetWnd::OnClickBtn(eng::GameObject* trans) {
    if (!trans) return;
    eng::Transform* t = trans->transform();
    if (!eng::tween::isTweening(t))
        eng::tween::punchScale(t, {-0.2f, -0.2f, -0.2f}, 0.3f, 1, 0.0f).ease(eng::tween::Ease::Linear);
    const std::string& name = trans->name();
    if (name == "Close_Btn") {
        if (!open_) return;
        open_ = false;
        VornUtils::Audio::AudioManager::Instance().Play("btn_click");
        if (UIPopAnimate* pop = _uipopAnimate.get()) {
            pop->PopEnd();  // no action: pops out when isEndPlay
        } else {
            gameObject()->setActive(false);
        }
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
    } else if (name == "Privacy") {
        OpenDocument(Document::Privacy);
    } else if (name == "TermOfUse") {
        OpenDocument(Document::Terms);
    }
}
