/*
 * Queues keys and text in the order they arrive and hands them to the selected object's
 * KeyboardTarget components. injectKey() and injectText() only append; processKeyboard() empties
 * the queue and delivers through forTargets(). Queue and clipboard share one State, so a reset
 * clears both.
 */
#include "engine/ui/keyboard.h"

#include <variant>
#include <vector>

#include "engine/base/reset.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

namespace {

struct KeyEvent {
    Key key;
    KeyMods mods;
};

struct State {
    std::vector<std::variant<KeyEvent, std::string>> queue;
    std::string clipboard;
};

State& st() {
    static auto* s = [] {
        auto* created = new State();
        registerReset(created, [created] { *created = State{}; });
        return created;
    }();
    return *s;
}

template <class F>
void forTargets(GameObject* go, F&& f) {
    if (!go || go->isDestroying() || !go->activeInHierarchy()) return;
    // Handlers may destroy or disable components, so the targets are collected first and each is
    // checked again just before its call.
    std::vector<Ref<Component>> comps;
    for (const auto& c : go->components())
        if (dynamic_cast<KeyboardTarget*>(c.get()) && c->isActiveAndEnabled()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->isActiveAndEnabled())
            Runtime::guarded(c, "keyboard", [&] { f(*dynamic_cast<KeyboardTarget*>(c)); });
}

}  // namespace

void injectKey(Key key, KeyMods mods) {
    install();
    st().queue.emplace_back(KeyEvent{key, mods});
}

void injectText(const std::string& utf8) {
    install();
    if (!utf8.empty()) st().queue.emplace_back(utf8);
}

bool textInputActive() {
    GameObject* go = selectedObject();
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
        if (auto* k = dynamic_cast<KeyboardTarget*>(c.get()); k && c->isActiveAndEnabled() && k->wantsTextInput())
            return true;
    return false;
}

void setClipboardText(const std::string& text) { st().clipboard = text; }
std::string clipboardText() { return st().clipboard; }

namespace detail {

void resetKeyboard() { st() = State{}; }

void processKeyboard() {
    State& s = st();
    if (s.queue.empty()) return;
    // The queue is emptied before delivery, so input injected by a handler waits for the next call
    // instead of changing the list being walked.
    auto events = std::move(s.queue);
    s.queue.clear();
    for (auto& ev : events) {
        // Looked up for each event: if a key moves the selection, the events after it go to the
        // newly selected object.
        GameObject* target = selectedObject();
        if (auto* k = std::get_if<KeyEvent>(&ev)) {
            forTargets(target, [&](KeyboardTarget& t) { t.onKey(k->key, k->mods); });
        } else {
            const std::string& text = std::get<std::string>(ev);
            forTargets(target, [&](KeyboardTarget& t) { t.onText(text); });
        }
    }
}

}  // namespace detail
}  // namespace eng::ui
