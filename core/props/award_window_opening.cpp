#include "core/props/prop_manager.h"

#include "engine/base/log.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"

// Until the award window is built, an opened box only says so and play goes on.
void OpenAwardWindow() {
    eng::log::info("PropManager", "an award box opened");
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, static_cast<eng::GameObject*>(nullptr));
}
