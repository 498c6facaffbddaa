/*
 * Queues keys, text and compositions in one list and hands them, in arrival order, to the keyboard
 * components of the selected object. The inject functions only append; processKeyboard empties the
 * queue and looks up the selection for each event. The same state holds the clipboard, either as a
 * plain string or as a pair of functions that replace it.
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

struct Composition {
    std::string text;
    int cursor;
};

struct State {
    std::vector<std::variant<KeyEvent, std::string, Composition>> queue;
    std::string clipboard;
    std::function<void(const std::string&)> setSystem;
    std::function<std::string()> getSystem;
};

State& st() {
    // Allocated once and never freed; the registered reset puts back a fresh State at the same
    // address.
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
    // Targets are collected first, as a handler may add, remove or destroy components while the
    // list is walked.
    std::vector<Ref<Component>> comps;
    for (const auto& c : go->components())
        if (dynamic_cast<KeyboardTarget*>(c.get()) && c->isActiveAndEnabled()) comps.emplace_back(c.get());
    // Checked again just before the call: an earlier handler may have destroyed or disabled this
    // component.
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
    // Empty text is dropped, whereas injectComposition queues it because there it ends the
    // composition.
    if (!utf8.empty()) st().queue.emplace_back(utf8);
}

void injectComposition(const std::string& utf8, int cursor) {
    install();
    st().queue.emplace_back(Composition{utf8, cursor});
}

bool textInputRect(Vec2& min, Vec2& max) {
    GameObject* go = selectedObject();
    if (!go || !go->activeInHierarchy()) return false;
    // The first enabled component that wants text input decides the answer, even when it reports
    // no caret.
    for (const auto& c : go->components())
        if (auto* k = dynamic_cast<KeyboardTarget*>(c.get()); k && c->isActiveAndEnabled() && k->wantsTextInput())
            return k->caretRect(min, max);
    return false;
}

bool textInputActive() {
    GameObject* go = selectedObject();
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
        if (auto* k = dynamic_cast<KeyboardTarget*>(c.get()); k && c->isActiveAndEnabled() && k->wantsTextInput())
            return true;
    return false;
}

void setClipboardText(const std::string& text) {
    State& s = st();
    // Only one store is written. Text set while the system clipboard is connected does not reach
    // the in-process string, which shows its earlier content again after disconnecting.
    if (s.setSystem) s.setSystem(text);
    else s.clipboard = text;
}

std::string clipboardText() {
    State& s = st();
    return s.getSystem ? s.getSystem() : s.clipboard;
}

void connectClipboard(std::function<void(const std::string&)> set, std::function<std::string()> get) {
    State& s = st();
    s.setSystem = std::move(set);
    s.getSystem = std::move(get);
}

void disconnectClipboard() { connectClipboard(nullptr, nullptr); }

namespace detail {

// Drops queued events, the in-process clipboard text and both clipboard functions.
void resetKeyboard() { st() = State{}; }

void processKeyboard() {
    State& s = st();
    if (s.queue.empty()) return;
    // The queue is taken over whole, so events injected by a handler wait for the next call
    // instead of growing the list being walked.
    auto events = std::move(s.queue);
    s.queue.clear();
    for (auto& ev : events) {
        // Read anew for each event: if a key moves the selection, the text queued after it goes to
        // the new object. With nothing selected the event is discarded.
        GameObject* target = selectedObject();
        if (auto* k = std::get_if<KeyEvent>(&ev)) {
            forTargets(target, [&](KeyboardTarget& t) { t.onKey(k->key, k->mods); });
        } else if (auto* c = std::get_if<Composition>(&ev)) {
            forTargets(target, [&](KeyboardTarget& t) { t.onComposition(c->text, c->cursor); });
        } else {
            const std::string& text = std::get<std::string>(ev);
            forTargets(target, [&](KeyboardTarget& t) { t.onText(text); });
        }
    }
}

}  // namespace detail
}  // namespace eng::ui
