// Shared scene helpers for the physics tests: a floor, cubes, a contact recorder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/reset.h"
#include "engine/physics/physics.h"
#include "engine/scene/runtime.h"

namespace physics_test {

using eng::Collision;
using eng::Component;
using eng::GameObject;
using eng::Quat;
using eng::Vec3;

// Records every contact and trigger message with the step it arrived in.
struct ContactLog : Component {
    struct Entry {
        char kind;  // B S E contact; b s e trigger
        // The name is copied, so an entry can still be matched after the other object is
        // destroyed. The collider and rigidbody pointers below are valid only while those
        // components live.
        std::string other;
        std::vector<eng::ContactPoint> points;
        Vec3 relativeVelocity;
        long long step;
        Component* collider = nullptr;
        Component* rigidbody = nullptr;
    };
    std::vector<Entry> entries;
    // Optional hook, called after the entry is stored. Trigger messages pass a null Collision, so
    // a callback must check it before use.
    std::function<void(char kind, const Collision*)> react;

    void add(char kind, const Collision& c) {
        entries.push_back({kind, c.other() ? c.other()->name() : "?", c.contacts, c.relativeVelocity,
                           eng::physics::world().stepCount(), c.collider, c.rigidbody});
        if (react) react(kind, &c);
    }
    void addTrigger(char kind, Component* other) {
        // A trigger has no contact data: points and velocity stay empty, and collider holds the
        // other component.
        entries.push_back({kind, other && other->gameObject() ? other->gameObject()->name() : "?", {}, {},
                           eng::physics::world().stepCount(), other, nullptr});
        if (react) react(kind, nullptr);
    }
    void onContactBegin(const Collision& c) override { add('B', c); }
    void onContactStay(const Collision& c) override { add('S', c); }
    void onContactEnd(const Collision& c) override { add('E', c); }
    void onTriggerBegin(Component* o) override { addTrigger('b', o); }
    void onTriggerStay(Component* o) override { addTrigger('s', o); }
    void onTriggerEnd(Component* o) override { addTrigger('e', o); }

    // An empty name matches every entry. Entries pile up over all steps, so clear them first to
    // count from a certain moment.
    int count(char kind, const std::string& other = "") const {
        int n = 0;
        for (auto& e : entries)
            if (e.kind == kind && (other.empty() || e.other == other)) ++n;
        return n;
    }
    // Kinds in arrival order, e.g. "BSSSE".
    std::string kinds(const std::string& other = "") const {
        std::string s;
        for (auto& e : entries)
            if (other.empty() || e.other == other) s += e.kind;
        return s;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Reset on both sides: a test starts from a fresh engine whatever ran before it, and leaves no
    // objects to the next.
    void SetUp() override { eng::resetAll(); }
    void TearDown() override { eng::resetAll(); }

    // Runs whole frames of 1/60 s, as the application does.
    static void frames(int n) {
        // A frame of 1/60 s is shorter than the 0.02 s step, so not every frame runs one: 60
        // frames make about 50 steps.
        for (int i = 0; i < n; ++i) eng::runtime().frame(1.0 / 60);
    }
    // Runs exactly n physics steps (one 0.02 s frame each).
    static void steps(int n) {
        for (int i = 0; i < n; ++i) eng::runtime().frame(0.02);
    }
    static long long stepCount() { return eng::physics::world().stepCount(); }

    static GameObject* floor(Vec3 size = {40, 1, 40}) {
        GameObject* f = GameObject::create("Floor");
        // Lowered by half its height, so the top face lies at y = 0 for any size: a height of 1
        // puts the centre at -0.5. Without a Rigidbody the floor is static.
        f->transform()->setPosition({0, -size.y / 2, 0});
        f->addComponent<eng::BoxCollider>(size);
        return f;
    }
    // pos is the centre, so a unit cube resting on floor() sits at y = 0.5.
    static GameObject* cube(const std::string& name, Vec3 pos, float size = 1) {
        GameObject* c = GameObject::create(name);
        c->transform()->setPosition(pos);
        c->addComponent<eng::Rigidbody>();
        c->addComponent<eng::BoxCollider>(Vec3{size, size, size});
        return c;
    }
    static eng::Rigidbody* body(GameObject* go) { return go->getComponent<eng::Rigidbody>(); }
    // Reuses a log that is already there, as a second one on the same object would be a separate
    // record.
    static ContactLog* contacts(GameObject* go) {
        auto* l = go->getComponent<ContactLog>();
        return l ? l : go->addComponent<ContactLog>();
    }
};

}  // namespace physics_test
