/*
 * Checks sorting, lookup and destruction of a transform's children on a small tree that is rebuilt
 * for each test. Every child carries a component that writes its name to a shared list when
 * destroyed, which makes the number and order of destructions visible. Deferred destruction takes
 * effect once a frame has run, while the immediate form has finished when the call returns.
 */
#include "framework/utils/tranform_extend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"

namespace TE = VornUtils::TranformExtend;

namespace {

// The list lives outside the fixture because the recording components hold no pointer to it. Names
// are appended in the order of destruction.
std::vector<std::string> g_destroyed;

struct RecordsDestroy : eng::Component {
    void onDestroy() override { g_destroyed.push_back(gameObject()->name()); }
};

class TranformExtendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime is reset before the list is cleared, so names recorded while leftover
        // objects go away do not reach the new test.
        eng::Runtime::reset();
        g_destroyed.clear();
        parent = eng::GameObject::create("parent")->transform();
        // The names are unsorted and contain "a" twice, which the sorting and destruction order
        // checks depend on.
        for (const char* name : {"b", "a", "c", "a"}) {
            eng::GameObject* child = eng::GameObject::create(name);
            child->addComponent<RecordsDestroy>();
            child->transform()->setParent(parent);
        }
    }
    void TearDown() override { eng::Runtime::reset(); }

    std::vector<std::string> childNames() const {
        std::vector<std::string> names;
        for (eng::Transform* c : parent->children()) names.push_back(c->gameObject()->name());
        return names;
    }

    // Not owned here: the object belongs to the runtime, so the pointer is valid only until the
    // next reset.
    eng::Transform* parent = nullptr;
};

}  // namespace

TEST_F(TranformExtendTest, SortChildrenByName) {
    // The pointer is taken before sorting, because names alone cannot tell the two "a" children
    // apart.
    eng::Transform* firstA = parent->child(1);
    TE::SortChildrenByName(parent);
    EXPECT_EQ(childNames(), (std::vector<std::string>{"a", "a", "b", "c"}));
    EXPECT_EQ(parent->child(0), firstA);  // equal names keep their order
    TE::SortChildrenByName(parent, true);
    EXPECT_EQ(childNames(), (std::vector<std::string>{"c", "b", "a", "a"}));
}

TEST_F(TranformExtendTest, FirstAndLastChild) {
    EXPECT_EQ(TE::GetFirstChild(parent)->gameObject()->name(), "b");
    EXPECT_EQ(TE::GetLastChild(parent), parent->child(3));
    eng::Transform* leaf = parent->child(0);
    // A transform without children gives null, just as a null parent does for GetLastChild.
    EXPECT_EQ(TE::GetFirstChild(leaf), nullptr);
    EXPECT_EQ(TE::GetLastChild(leaf), nullptr);
    EXPECT_EQ(TE::GetLastChild(nullptr), nullptr);
}

TEST_F(TranformExtendTest, DestroyChildrenWaitsForTheEndOfTheFrame) {
    TE::DestroyChildren(parent);
    // The children are still attached after the call, so code running later in the same frame can
    // still see them.
    EXPECT_EQ(parent->childCount(), 4);
    eng::runtime().frame(1.0 / 60.0);
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(g_destroyed.size(), 4u);
}

TEST_F(TranformExtendTest, DestroyChildrenImmediateGoesLastFirst) {
    TE::DestroyChildrenImmediate(parent);
    EXPECT_EQ(parent->childCount(), 0);
    // The creation order b, a, c, a is reversed; going from the end keeps the remaining indices
    // valid during removal.
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"a", "c", "a", "b"}));
    TE::DestroyChildrenImmediate(parent);  // nothing left: no-op
    TE::DestroyChildrenImmediate(nullptr);
}
