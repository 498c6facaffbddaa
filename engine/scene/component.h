// A behaviour attached to a game object. The runtime calls, in this order:
//   onCreate   once, the first time the object is active in the hierarchy
//   onEnable   each time the component becomes active and enabled
//   onStart    once, before the first onUpdate/onFixedStep
//   onFixedStep every physics step (0.02 s), onUpdate every frame, onLateUpdate after all updates
//   onDisable  each time it stops being active and enabled (also before onDestroy)
//   onDestroy  once, when the component or its object is destroyed (only if created)
// plus onAppPause and the contact and pointer hooks. An exception thrown by any
// of these is logged with context and abandons that call only.
#pragma once

#include <string>
#include <type_traits>

#include "engine/scene/events.h"
#include "engine/scene/object.h"

namespace eng {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool created() const { return created_; }
    bool started() const { return started_; }

    // Short type name used in logs ("BlockCtrl").
    virtual std::string typeName() const;

    // Lifecycle, overridden as needed.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedStep() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onAppPause(bool paused) {}

    // Physics contacts (bodies) and trigger overlaps.
    virtual void onContactBegin(const Collision&) {}
    virtual void onContactStay(const Collision&) {}
    virtual void onContactEnd(const Collision&) {}
    virtual void onTriggerBegin(Component* other) {}
    virtual void onTriggerStay(Component* other) {}
    virtual void onTriggerEnd(Component* other) {}

    // Pointer events over this object (3D collider or interface element).
    virtual void onPointerEnter(PointerEvent&) {}
    virtual void onPointerExit(PointerEvent&) {}
    virtual void onPointerDown(PointerEvent&) {}
    virtual void onPointerUp(PointerEvent&) {}
    virtual void onPointerClick(PointerEvent&) {}
    virtual void onBeginDrag(PointerEvent&) {}
    virtual void onDrag(PointerEvent&) {}
    virtual void onEndDrag(PointerEvent&) {}
    virtual void onDrop(PointerEvent&) {}

    // Which pointer hooks this component handles (lets the event system skip
    // components that ignore pointers). Override to return a PointerMask.
    virtual unsigned pointerMask() const { return 0; }

    // Which contact and trigger hooks this component's type overrides
    // (ContactMask bits), found once per type when it is added: the physics
    // layer calls no one else.
    unsigned contactMask() const { return contactMask_; }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    int order_ = 0;               // creation order priority of its type
    unsigned contactMask_ = 0;
    unsigned updateMask_ = 7;  // UpdateHook bits its type overrides (all while unknown)
    size_t updateSlot_ = static_cast<size_t>(-1);
};

namespace PointerMask {
constexpr unsigned Enter = 1, Exit = 2, Down = 4, Up = 8, Click = 16, BeginDrag = 32, Drag = 64, EndDrag = 128,
                   Drop = 256, All = 511;
}

namespace ContactMask {
constexpr unsigned Begin = 1, Stay = 2, End = 4, TriggerBegin = 8, TriggerStay = 16, TriggerEnd = 32,
                   Contacts = Begin | Stay | End, Triggers = TriggerBegin | TriggerStay | TriggerEnd,
                   All = Contacts | Triggers;
}

// The per-frame hooks a type overrides: the runtime calls no one else.
namespace UpdateHook {
constexpr unsigned Update = 1, FixedStep = 2, LateUpdate = 4;
}

template <class T>
constexpr unsigned updateHooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Hook = void (Component::*)();
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), Hook>) m |= UpdateHook::Update;
    if constexpr (!std::is_same_v<decltype(&T::onFixedStep), Hook>) m |= UpdateHook::FixedStep;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), Hook>) m |= UpdateHook::LateUpdate;
    return m;
}

// The ContactMask bits of the hooks T overrides, at compile time: a hook T
// leaves alone is still Component's member (an override anywhere between
// Component and T counts).
template <class T>
constexpr unsigned contactHooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using OnContact = void (Component::*)(const Collision&);
    using OnTrigger = void (Component::*)(Component*);
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onContactBegin), OnContact>) m |= ContactMask::Begin;
    if constexpr (!std::is_same_v<decltype(&T::onContactStay), OnContact>) m |= ContactMask::Stay;
    if constexpr (!std::is_same_v<decltype(&T::onContactEnd), OnContact>) m |= ContactMask::End;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerBegin), OnTrigger>) m |= ContactMask::TriggerBegin;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), OnTrigger>) m |= ContactMask::TriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnd), OnTrigger>) m |= ContactMask::TriggerEnd;
    return m;
}

}  // namespace eng
