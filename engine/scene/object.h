// Base of everything the runtime owns (game objects and components), and Ref<T>,
// the checked handle that reads as none once its target is destroyed.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Object;

// Shared by an object and all handles to it; the object clears it when it dies.
struct ObjectControl {
    Object* ptr = nullptr;
};

class Object {
public:
    Object() : control_(std::make_shared<ObjectControl>()) { control_->ptr = this; }
    virtual ~Object() { control_->ptr = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectControl>& control() const { return control_; }
    // Destroyed objects stay alive in memory until the end of the frame; this
    // tells whether destruction was requested.
    bool isDestroying() const { return destroying_; }

private:
    friend class Runtime;
    friend class GameObject;
    std::shared_ptr<ObjectControl> control_;
    bool destroying_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : control_(p ? p->control() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : control_(other.controlBlock()) {
        static_assert(std::is_convertible_v<U*, T*>);
    }

    T* get() const { return control_ && control_->ptr ? static_cast<T*>(control_->ptr) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { control_.reset(); }
    const std::shared_ptr<ObjectControl>& controlBlock() const { return control_; }

private:
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace eng
