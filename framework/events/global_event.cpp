/*
 * Holds the process-wide event target in one static slot, fills it on demand and empties it on
 * dispose or on a registry reset.
 */
#include "framework/events/global_event.h"

#include "framework/singletons/reset_registry.h"

namespace VornEvents {
namespace {

std::shared_ptr<EventTarget>& Slot() {
    static std::shared_ptr<EventTarget> target;
    return target;
}

void RegisterReset() {
    // The slot can be refilled many times, but the reset callback is added once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    VornUtils::ResetRegistry::add([] {
        if (Slot()) Slot()->RemoveAll();
        Slot().reset();
    });
}

}  // namespace

const std::shared_ptr<EventTarget>& GlobalEvent::TargetPtr() {
    auto& slot = Slot();
    if (!slot) {
        RegisterReset();
        slot = std::make_shared<EventTarget>();
    }
    return slot;
}

void GlobalEvent::Target(std::shared_ptr<EventTarget> target) {
    RegisterReset();
    Slot() = std::move(target);
}

void GlobalEvent::Dispose() {
    // Emptied before release, because a running dispatch may still share ownership.
    if (Slot()) Slot()->Dispose();
    Slot().reset();
}

}  // namespace VornEvents
