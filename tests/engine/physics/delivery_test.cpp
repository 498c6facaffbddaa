// Who hears contacts, and when: only components that handle a message get it,
// pairs at rest keep quiet until a body wakes, begin and end always arrive,
// and each step's messages come in the entry order of the objects.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::ContactMask::Begin;
using eng::ContactMask::End;
using eng::ContactMask::Stay;
using eng::ContactMask::TriggerBegin;
using eng::ContactMask::TriggerEnd;

struct Plain : Component {
    int fixedSteps = 0;
    void onFixedStep() override { ++fixedSteps; }
};
struct StayOnly : Component {
    int stays = 0;
    void onContactStay(const Collision&) override { ++stays; }
};
struct TriggerEdges : Component {
    void onTriggerBegin(Component*) override {}
    void onTriggerEnd(Component*) override {}
};
// Overrides nothing itself: what its base handles, it handles.
struct LogSubclass : ContactLog {
    void onFixedStep() override {}
};

template <class T>
unsigned maskOnNewObject() {
    return GameObject::create("Probe")->addComponent<T>()->contactMask();
}

TEST_F(PhysicsTest, AComponentTypeHandlesTheHooksItOrABaseOverrides) {
    const std::pair<const char*, std::pair<unsigned, unsigned>> table[] = {
        {"Plain", {maskOnNewObject<Plain>(), 0u}},
        {"StayOnly", {maskOnNewObject<StayOnly>(), Stay}},
        {"TriggerEdges", {maskOnNewObject<TriggerEdges>(), TriggerBegin | TriggerEnd}},
        {"ContactLog", {maskOnNewObject<ContactLog>(), eng::ContactMask::All}},
        {"LogSubclass", {maskOnNewObject<LogSubclass>(), eng::ContactMask::All}},
        {"Rigidbody", {maskOnNewObject<eng::Rigidbody>(), 0u}},
        {"BoxCollider", {maskOnNewObject<eng::BoxCollider>(), 0u}},
    };
    for (const auto& [name, masks] : table) EXPECT_EQ(masks.first, masks.second) << name;
}

TEST_F(PhysicsTest, ComponentsWithoutHandlersDoNotTrackAPairAndALateListenerHearsItBegin) {
    floor();
    GameObject* c = cube("Cube", {0, 0.5f, 0});
    auto* plain = c->addComponent<Plain>();
    steps(10);  // landed, still awake
    ASSERT_FALSE(body(c)->isSleeping());
    ContactLog* log = contacts(c);
    auto* stays = c->addComponent<StayOnly>();
    steps(5);
    EXPECT_GT(plain->fixedSteps, 0);
    // Begin first, then a stay per step, all delivered to the handler added at run time.
    EXPECT_EQ(log->kinds("Floor"), "BSSSS");
    EXPECT_EQ(log->entries.front().step, stepCount() - 4);
    EXPECT_EQ(stays->stays, 4);
}

// A cube asleep on the floor or in a static trigger zone: what its pair still says.
struct Rest {
    const char* name;
    bool trigger;
};

class PairAtRest : public PhysicsTest, public ::testing::WithParamInterface<Rest> {};

TEST_P(PairAtRest, SaysNoStayWhileAsleepButBeginsWakesAndEnds) {
    const bool trigger = GetParam().trigger;
    floor();
    const std::string other = trigger ? "Zone" : "Floor";
    if (trigger) GameObject::create("Zone")->addComponent<eng::BoxCollider>(Vec3{4, 4, 4})->setTrigger(true);
    GameObject* c = cube("Cube", {0, 0.55f, 0});
    ContactLog* log = contacts(c);
    const char begin = trigger ? 'b' : 'B', stay = trigger ? 's' : 'S', end = trigger ? 'e' : 'E';

    for (int i = 0; i < 300 && !body(c)->isSleeping(); ++i) steps(1);
    ASSERT_TRUE(body(c)->isSleeping());
    ASSERT_EQ(log->count(begin, other), 1);
    const int staysAwake = log->count(stay, other);
    EXPECT_GT(staysAwake, 10);
    steps(20);
    EXPECT_EQ(log->count(stay, other), staysAwake);

    // Woken, it speaks again, with no second begin.
    body(c)->wakeUp();
    steps(3);
    EXPECT_EQ(log->count(stay, other) - staysAwake, 3);
    EXPECT_EQ(log->count(begin, other), 1);

    // Back asleep, then taken away: the end arrives.
    for (int i = 0; i < 300 && !body(c)->isSleeping(); ++i) steps(1);
    ASSERT_TRUE(body(c)->isSleeping());
    body(c)->setUseGravity(false);
    c->transform()->setPosition({0, 20, 0});
    steps(2);
    EXPECT_EQ(log->count(end, other), 1);
    EXPECT_EQ(log->kinds(other).back(), end);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairAtRest,
                         ::testing::Values(Rest{"OnTheFloor", false}, Rest{"InATriggerZone", true}),
                         [](const ::testing::TestParamInfo<Rest>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TwoSleepingCubesSayNothingUntilAnAwakeOneTouchesThem) {
    floor();
    GameObject* bottom = cube("Bottom", {0, 0.5f, 0});
    GameObject* top = cube("Top", {0, 1.5f, 0});
    ContactLog* log = contacts(bottom);
    for (int i = 0; i < 300 && !(body(bottom)->isSleeping() && body(top)->isSleeping()); ++i) steps(1);
    ASSERT_TRUE(body(bottom)->isSleeping() && body(top)->isSleeping());
    const size_t quiet = log->entries.size();
    steps(10);
    EXPECT_EQ(log->entries.size(), quiet);

    // A cube sliding in wakes the stack: it begins, and the old pairs speak again.
    GameObject* mover = cube("Mover", {-2.5f, 0.5f, 0});
    body(mover)->setVelocity({8, 0, 0});
    for (int i = 0; i < 100 && log->count('B', "Mover") == 0; ++i) steps(1);
    ASSERT_EQ(log->count('B', "Mover"), 1);
    steps(1);
    EXPECT_EQ(log->entries.back().step, stepCount());
    EXPECT_GT(log->count('S', "Top"), 0);
    EXPECT_EQ(log->count('B', "Top"), 1);
}

// A pile asleep, changed without waking any body: a listener that starts
// listening hears its pairs begin, one that already heard them hears nothing,
// and what leaves the world ends silently.
struct QuietChange {
    const char* name;
    bool floorListens;  // from the start; the left cube always does
    void (*apply)(GameObject* floor, GameObject* right);
    // Heard after the change: by the floor from each cube, and by the right cube.
    const char* floorFromLeft;
    const char* floorFromRight;
    const char* rightFromFloor;
};

class QuietPile : public PhysicsTest, public ::testing::WithParamInterface<QuietChange> {};

TEST_P(QuietPile, HearsWhatChangedWithoutWakingIt) {
    const QuietChange& change = GetParam();
    GameObject* f = floor();
    GameObject* left = cube("Left", {-3, 0.55f, 0});
    GameObject* right = cube("Right", {3, 0.55f, 0});
    ContactLog* leftLog = contacts(left);
    if (change.floorListens) contacts(f);
    for (int i = 0; i < 300 && !(body(left)->isSleeping() && body(right)->isSleeping()); ++i) steps(1);
    ASSERT_TRUE(body(left)->isSleeping() && body(right)->isSleeping());
    steps(5);
    const size_t leftBefore = leftLog->entries.size();
    const size_t floorBefore = change.floorListens ? f->getComponent<ContactLog>()->entries.size() : 0;

    change.apply(f, right);
    steps(10);
    EXPECT_TRUE(body(left)->isSleeping());
    auto heard = [](GameObject* go, size_t since, const std::string& other) {
        auto* log = go && go->activeInHierarchy() ? go->getComponent<ContactLog>() : nullptr;
        std::string k;
        for (size_t i = since; log && i < log->entries.size(); ++i)
            if (log->entries[i].other == other) k += log->entries[i].kind;
        return k;
    };
    EXPECT_EQ(heard(f, floorBefore, "Left"), change.floorFromLeft);
    EXPECT_EQ(heard(f, floorBefore, "Right"), change.floorFromRight);
    // Looked up again: the change may have destroyed it.
    EXPECT_EQ(heard(GameObject::find("Right"), 0, "Floor"), change.rightFromFloor);
    EXPECT_EQ(leftLog->entries.size(), leftBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, QuietPile,
    ::testing::Values(
        QuietChange{"Nothing", true, [](GameObject*, GameObject*) {}, "", "", ""},
        QuietChange{"ListenerOnTheQuietCube", false,
                    [](GameObject*, GameObject* r) { r->addComponent<ContactLog>(); }, "", "", "B"},
        // The floor takes up the pair nobody tracked; the other one it sees already going on.
        QuietChange{"ListenerOnTheFloor", false, [](GameObject* f, GameObject*) { f->addComponent<ContactLog>(); },
                    "", "B", ""},
        QuietChange{"ListenerOnTheFloorAndTheCube", false,
                    [](GameObject* f, GameObject* r) {
                        f->addComponent<ContactLog>();
                        r->addComponent<ContactLog>();
                    },
                    "", "B", "B"},
        QuietChange{"Deactivated", true, [](GameObject*, GameObject* r) { r->setActive(false); }, "", "", ""},
        QuietChange{"Destroyed", true, [](GameObject*, GameObject* r) { eng::destroy(r); }, "", "", ""}),
    [](const ::testing::TestParamInfo<QuietChange>& info) { return std::string(info.param.name); });

// Every message a cube hears, in arrival order, for the whole scene.
struct Heard {
    long long step;
    int self, other;  // creation index; the floor is -1
};
struct OrderLog : Component {
    int index = 0;
    std::vector<Heard>* out = nullptr;
    int indexOf(const Collision& c) const {
        const std::string& n = c.other()->name();
        return n == "Floor" ? -1 : std::stoi(n);
    }
    void add(const Collision& c) { out->push_back({eng::physics::world().stepCount(), index, indexOf(c)}); }
    void onContactBegin(const Collision& c) override { add(c); }
    void onContactStay(const Collision& c) override { add(c); }
    void onContactEnd(const Collision& c) override { add(c); }
};

TEST_F(PhysicsTest, EachStepsPairsArriveInEntryOrderWhilePairsComeAndGo) {
    std::vector<Heard> heard;
    GameObject* f = floor();
    auto* floorLog = f->addComponent<OrderLog>();
    floorLog->index = -1;
    floorLog->out = &heard;
    // Created in one order, landing in the other (the last made falls from lowest),
    // onto each other: Bullet's contact list starts out far from entry order.
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 8; ++i) {
        GameObject* c = cube(std::to_string(i), {(i % 2) * 0.3f, 0.6f + (8 - i) * 1.2f, (i % 3) * 0.3f});
        auto* l = c->addComponent<OrderLog>();
        l->index = i;
        l->out = &heard;
        cubes.push_back(c);
    }
    steps(60);
    cubes[3]->setActive(false);  // its pairs end mid-pile
    steps(20);
    const long long back = stepCount();
    cubes[3]->setActive(true);  // and begin again: a new entry, now the last
    steps(40);

    // Within a step: pairs by (lower, higher) entry, the lower side first.
    size_t checked = 0;
    bool heardBack = false;
    for (size_t k = 0; k + 1 < heard.size(); ++k) {
        const Heard& a = heard[k];
        const Heard& b = heard[k + 1];
        heardBack = heardBack || (a.self == 3 && a.step > back);
        if (a.step != b.step) continue;
        auto rank = [&](const Heard& h) {
            auto entry = [&](int i) { return i == 3 && h.step > back ? 100 : i; };
            const int self = entry(h.self), other = entry(h.other);
            return std::make_tuple(std::min(self, other), std::max(self, other), self > other);
        };
        EXPECT_LE(rank(a), rank(b)) << "step " << a.step << ": " << a.self << "-" << a.other << " before " << b.self
                                    << "-" << b.other;
        ++checked;
    }
    EXPECT_GT(checked, 200u);
    EXPECT_TRUE(heardBack);
}

}  // namespace
}  // namespace physics_test
