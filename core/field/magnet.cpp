/*
 * Keeps a shared list of the enabled magnets, each remembering its own index in slot_ so that it
 * can leave without a search.
 */
#include "core/field/magnet.h"

#include "engine/base/reset.h"
#include "engine/scene/gameobject.h"

namespace {

std::vector<Magnet*>& registry() {
    static std::vector<Magnet*> list;
    // The runtime's reset drops objects without their deactivation calls.
    static const bool registered = (eng::registerReset(&list, [] { list.clear(); }), true);
    (void)registered;
    return list;
}

}  // namespace

const std::vector<Magnet*>& Magnet::Active() { return registry(); }

void Magnet::onCreate() {
    if (!RigidBody) RigidBody = gameObject()->getComponent<eng::Rigidbody>();
}

void Magnet::onEnable() {
    std::vector<Magnet*>& list = registry();
    if (slot_ < list.size() && list[slot_] == this) return;
    slot_ = list.size();
    list.push_back(this);
}

void Magnet::onDisable() { Unlist(); }
void Magnet::onDestroy() { Unlist(); }

void Magnet::Unlist() {
    std::vector<Magnet*>& list = registry();
    // Disabling and then destroying calls this twice, and a reset empties the list, so a stale
    // slot_ must be caught here.
    if (slot_ >= list.size() || list[slot_] != this) {
        slot_ = static_cast<size_t>(-1);
        return;
    }
    // The last magnet fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
    list[slot_] = list.back();
    list[slot_]->slot_ = slot_;
    list.pop_back();
    slot_ = static_cast<size_t>(-1);
}
