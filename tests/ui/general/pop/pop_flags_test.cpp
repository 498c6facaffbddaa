// How a close ends: the fade-out flags, both PopEnd forms, the whole-window
// fade switch and reopening a window from its own completion action.
#include "pop_fixture.h"

namespace poptest {
namespace {

struct CloseCase {
    bool disable, destroy;
    const char* name;
};

TEST_F(PopTest, ClosingPlainlyDeactivatesRestoresAndRunsTheActionOnce) {
    // Neither flag closes like isFadeOutDisable, which wins over destroy.
    const CloseCase cases[] = {{true, false, "disable"}, {false, false, "neither"}, {true, true, "both"}};
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        useWindow([&c](UIPopAnimate* p) {
            p->isFadeOutDisable = c.disable;
            p->isFadeOutDestroy = c.destroy;
            p->isAutoEndAnimate = false;
        });
        double t0 = eng::Time::time();
        open();
        until(t0, 0.6);
        int runs = 0;
        bool activeInAction = true;
        float scaleInAction = 0;
        pop->PopEnd([&] {
            ++runs;
            activeInAction = window->activeSelf();
            scaleInAction = scale();
        });
        until(t0, 1.2);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(activeInAction);
        EXPECT_EQ(scaleInAction, 1.0f);  // the rest pose is back before the action runs
        EXPECT_EQ(alpha(), 1.0f);
        EXPECT_TRUE(windowRef);
        eng::GameObject* first = window;
        step(30);
        EXPECT_EQ(runs, 1);
        // Reused: the manager shows the same object again, and it pops in afresh.
        open();
        EXPECT_EQ(window, first);
        step();
        EXPECT_NEAR(scale(), 0.7f, 1e-4f);
        eng::destroyImmediate(window);
    }
}

TEST_F(PopTest, AnActionReopeningADestroyedWindowGetsAFreshCopy) {
    useWindow([](UIPopAnimate* p) { p->isAutoEndAnimate = false; });
    double t0 = eng::Time::time();
    open();
    eng::Ref<eng::GameObject> first = windowRef;
    until(t0, 0.6);
    eng::Ref<eng::GameObject> reopened;
    pop->PopEnd([&] {
        ProbeWnd* again = VornUtils::UIManager::Instance->GetWindow<ProbeWnd>();
        reopened = again ? again->gameObject() : nullptr;
    });
    until(t0, 1.15);
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened.get(), first.get());
    EXPECT_TRUE(reopened->activeSelf());
    EXPECT_TRUE(first);  // the old one is still fading its last 0.1 s
    // Meanwhile the manager hands out only the fresh one.
    EXPECT_EQ(VornUtils::UIManager::Instance->GetWindow<ProbeWnd>()->gameObject(), reopened.get());
    until(t0, 1.3);
    EXPECT_FALSE(first);
    ASSERT_TRUE(reopened);
    window = reopened.get();
    pop = window->getComponent<UIPopAnimate>();
    content = pop->content->transform();
    until(t0, 1.8);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(PopTest, PopEndForms) {
    useWindow([](UIPopAnimate* p) {
        p->isEndPlay = false;
        p->isAutoEndAnimate = false;
        p->isFadeOutDisable = true;
    });
    double t0 = eng::Time::time();
    open();
    until(t0, 0.6);
    pop->callbackAction = [] { FAIL() << "cleared by PopEnd()"; };
    pop->PopEnd();  // isEndPlay clear: nothing at all
    until(t0, 1.5);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(pop->callbackAction);
    int runs = 0;
    pop->PopEnd([&] { ++runs; });  // an action always closes
    until(t0, 2.1);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(runs, 1);
}

TEST_F(PopTest, PopEndDuringACloseOnlyReplacesTheAction) {
    useWindow([](UIPopAnimate* p) {
        p->isAutoEndAnimate = false;
        p->isFadeOutDisable = true;
        p->animatePopOut = Kind::MOVE_DOWN;
        p->easePopOut = eng::tween::Ease::Linear;
    });
    double t0 = eng::Time::time();
    open();
    until(t0, 0.6);
    int first = 0, second = 0;
    pop->PopEnd([&] { ++first; });
    until(t0, 0.8);
    float y = content->localPosition().y;
    pop->PopEnd([&] { ++second; });
    step();
    EXPECT_LT(content->localPosition().y, y);  // still going, not restarted
    until(t0, 1.13);  // the first call's 0.5 s
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(PopTest, FadeSwitchLeavesTheWindowOpacityAlone) {
    useWindow([](UIPopAnimate* p) { p->isFade = true; });
    double t0 = eng::Time::time();
    open();
    float lowest = 1;
    while (windowRef && eng::Time::time() < t0 + 1.56) {
        lowest = std::min(lowest, alpha());
        step();
    }
    EXPECT_EQ(lowest, 1.0f);
    EXPECT_NEAR(scale(), 0.7f, 1e-4f);  // the content still animated
}

TEST_F(PopTest, WithoutAutomaticStartOnlyPopStartAnimates) {
    useWindow([](UIPopAnimate* p) { p->isAutoStartAnimate = false; });
    double t0 = eng::Time::time();
    open();
    until(t0, 1.0);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(alpha(), 1.0f);
    pop->PopStart();
    EXPECT_NEAR(scale(), 0.7f, 1e-4f);
    EXPECT_EQ(alpha(), 0.0f);
    until(t0, 1.55);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(PopTest, HidingTheWindowMidAnimationStopsItAtRest) {
    useWindow([](UIPopAnimate* p) { p->animatePopIn = Kind::SPREAD; });
    double t0 = eng::Time::time();
    open();
    until(t0, 0.2);
    window->setActive(false);
    EXPECT_EQ(scale(), 1.0f);
    until(t0, 2.0);
    EXPECT_TRUE(windowRef);  // nothing went on to close it
    EXPECT_EQ(eng::tween::activeCount(), 0);
}

}  // namespace
}  // namespace poptest
