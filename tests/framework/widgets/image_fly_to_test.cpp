// The fly-to burst: timing of each image, the arrival action, and every copy
// back in its pool however the burst ends.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/templates.h"
#include "engine/ui/ui_fixture.h"
#include "framework/widgets/ui_image_fly_to.h"

using VornUtils::BhvEasyPool;
using VornUtils::UIImageFlyTo;
using Type = UIImageFlyTo::AnimateType;

namespace {

// Builds a window with an emitter that carries both the pool and the fly-to component. The window
// is a separate parent so that tests can hide or destroy it in the middle of a burst.
class ImageFlyTo : public cmtest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = eng::ui::make::node(root(), "Window")->gameObject();
        eng::GameObject* emitter = eng::ui::make::node(window->transform(), "Fly")->gameObject();
        emitter->transform()->setPosition({100, 200, 0});
        auto coin = eng::templates::add("object/FlyCoin", [] {
            return eng::ui::make::picture(nullptr, "FlyCoin")->gameObject();
        });
        pool = emitter->addComponent<BhvEasyPool>();
        // Five copies are stored up front, so five free copies later means that none was lost and
        // none was added.
        pool->Init(coin, 5);
        fly = emitter->addComponent<UIImageFlyTo>();
        step();
    }
    // Copies out of the pool, seen from the pool.
    int lent() const { return pool->LentCount(); }
    // Counts what is stored, independently of LentCount, so a copy that is neither lent nor stored
    // would show up as a difference.
    int freeCopies() const { return static_cast<int>(pool->stack.size()); }
    // Stored copies are inactive, so filtering the children by their active flag leaves the images
    // in flight.
    std::vector<eng::GameObject*> shown() const {
        std::vector<eng::GameObject*> out;
        for (eng::Transform* c : pool->transform()->children())
            if (c->gameObject()->activeSelf()) out.push_back(c->gameObject());
        return out;
    }

    eng::GameObject* window = nullptr;
    BhvEasyPool* pool = nullptr;
    UIImageFlyTo* fly = nullptr;
    const eng::Vec3 target{900, 1700, 0};
};

TEST_F(ImageFlyTo, JumpToReleasesOneImageEveryEmitTimeAndLandsOnTheTarget) {
    int arrivals = 0;
    double firstArrival = -1;
    const double t0 = eng::Time::time();
    // Images leave at 0.05, 0.10, 0.15 and 0.20 s, and each lands 1.6 s after it leaves.
    fly->Emit({100, 200, 0}, target, 4, 1.0f);
    // Registered after the burst started: still runs, once.
    fly->OnCompleteOnce([&] {
        ++arrivals;
        firstArrival = eng::Time::time() - t0;
    });
    EXPECT_EQ(lent(), 0);  // the first image waits emitTime too
    stepSeconds(0.05);
    // An ASSERT, because front below needs at least one image.
    ASSERT_EQ(lent(), 1);
    eng::Transform* first = shown().front()->transform();
    stepSeconds(0.15);
    EXPECT_EQ(lent(), 4);
    // The first has burst out to radius r at angle 0 by 0.05 + 0.3 s.
    stepSeconds(0.2);
    eng::Vec3 local = first->localPosition();
    // The radius may lie anywhere from 80 to 100, so x is checked as a range while y stays near 0.
    EXPECT_GE(local.x, 80 - 0.01f);
    EXPECT_LE(local.x, 100 + 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);
    stepSeconds(1.15);  // t = 1.55: flying, not there yet
    EXPECT_EQ(arrivals, 0);
    EXPECT_GT(first->position().y, 1000);
    stepSeconds(0.12);  // 0.05 + 0.3 + 0.3 + 1.0 = 1.65
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(firstArrival, 1.65, 0.02);  // within a frame
    // At 1.67 s just the first is back; the second lands at 1.70 s and the last at 1.80 s.
    EXPECT_EQ(lent(), 3);
    stepSeconds(0.2);
    // Four images have landed by now, yet the action ran for the first alone.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(lent(), 0);
    EXPECT_EQ(freeCopies(), 5);
    EXPECT_TRUE(shown().empty());
    // Cleared after use: the next burst runs no action.
    fly->Emit(2, 0.5f);
    stepSeconds(2);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(ImageFlyTo, ExplodeMoveWithoutEmitTimeStartsEveryImageAtOnceFromScaleZero) {
    fly->animateType = Type::ExplodeMove;
    // With no interval the images are released inside the Emit call, so they can be counted
    // without a step.
    fly->emitTime = 0;
    fly->emitCount = 6;
    int arrivals = 0;
    double firstArrival = -1;
    const double t0 = eng::Time::time();
    fly->startPosition = {100, 200, 0};
    // Emit returns the component for chaining. The count of 0 falls back to emitCount, and the
    // duration of 0 to the 1 s flight used in the timings below.
    fly->Emit(target, 0, 0).OnCompleteOnce([&] {
        ++arrivals;
        firstArrival = eng::Time::time() - t0;
    });
    EXPECT_EQ(lent(), 6);  // count 0: emitCount
    // Kept now, because shown no longer finds the copies once they are back in the pool.
    std::vector<eng::GameObject*> copies = shown();
    for (eng::GameObject* copy : copies) {
        EXPECT_EQ(copy->transform()->position(), (eng::Vec3{100, 200, 0}));
        EXPECT_EQ(copy->transform()->localScale(), eng::Vec3::zero());
    }
    stepSeconds(1.9 + 0.05);  // longest: growth 0.5 + delay 0.3 + flight 1, shrink ends at 1.6 + 0.3
    EXPECT_EQ(arrivals, 1);
    // Growth lasts 0.3 ± 0.2 s, so the first lands between 1.4 and 1.8 s.
    EXPECT_GE(firstArrival, 1.4 - 0.02);
    // The earliest landing is 0.1 + 0.3 + 1.0 = 1.4 s and the latest 0.5 + 0.3 + 1.0 = 1.8 s; the
    // 0.02 allows for a frame.
    EXPECT_LE(firstArrival, 1.8 + 0.02);
    EXPECT_EQ(lent(), 0);
    for (eng::GameObject* copy : copies) {
        EXPECT_FALSE(copy->activeSelf());
        // Copies go back shrunk to nothing, so the state in the pool differs from the template's
        // scale.
        EXPECT_EQ(copy->transform()->localScale(), eng::Vec3::zero());
    }
}

TEST_F(ImageFlyTo, PicturesGiveOneImageEach) {
    std::vector<eng::ui::SpritePtr> pictures = {eng::ui::loadSprite("ui/prize_0"), eng::ui::loadSprite("ui/prize_1"),
                                                eng::ui::loadSprite("ui/prize_2")};
    ASSERT_TRUE(pictures[2]);
    fly->emitTime = 0;
    fly->Emit(target, pictures, 0.5f);
    ASSERT_EQ(shown().size(), 3u);
    // After the burst, image i sits at angle i × 120° and shows picture i.
    stepSeconds(0.35);
    std::vector<eng::GameObject*> copies = shown();
    ASSERT_EQ(copies.size(), 3u);
    for (eng::GameObject* c : copies) {
        eng::ui::SpritePtr shownPicture = c->getComponent<eng::ui::Picture>()->sprite();
        // The picture gives the index, so the check does not depend on the order of the children.
        // An unknown picture yields 3, which the next line rejects.
        int i = static_cast<int>(std::find(pictures.begin(), pictures.end(), shownPicture) - pictures.begin());
        ASSERT_LT(i, 3);
        eng::Vec3 p = c->transform()->localPosition();
        float degrees = std::atan2(p.y, p.x) * 180 / eng::kPi;
        // atan2 gives -180 to 180, so image 2 at 240° reads as -120 and is turned back. Starting
        // at -1 rather than 0 keeps a tiny negative angle of image 0 from becoming nearly 360.
        if (degrees < -1) degrees += 360;
        EXPECT_NEAR(degrees, i * 120.0f, 0.5f) << shownPicture->name;
    }
}

TEST_F(ImageFlyTo, NothingToEmitEmitsNothing) {
    fly->emitTime = 0;
    int arrivals = 0;
    fly->OnCompleteOnce([&] { ++arrivals; });
    fly->Emit(target, std::vector<eng::ui::SpritePtr>{}, 0.5f);
    // Takes away the fallback, so a count of 0 really means none in the next call.
    fly->emitCount = 0;
    fly->Emit(0, 0.5f);
    fly->Emit(target, -3, 0.5f);
    stepSeconds(2.5);
    EXPECT_EQ(lent(), 0);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(freeCopies(), 5);
}

TEST_F(ImageFlyTo, ClosingTheWindowMidBurstPutsEveryCopyBack) {
    for (Type type : {Type::JumpTo, Type::ExplodeMove}) {
        SCOPED_TRACE(static_cast<int>(type));
        fly->animateType = type;
        fly->emitTime = 0.1f;
        int arrivals = 0;
        fly->Emit(target, 10, 1.0f).OnCompleteOnce([&] { ++arrivals; });
        // With 0.1 s between images, four of the ten are out by now and the rest are still
        // waiting.
        stepSeconds(0.45);
        ASSERT_GT(lent(), 2);
        window->setActive(false);
        // Checked without a step: hiding the window has to return the copies at once.
        EXPECT_EQ(lent(), 0);
        EXPECT_EQ(fly->InFlight(), 0);
        EXPECT_GE(freeCopies(), 5);
        window->setActive(true);
        // Longer than the rest of the burst would have taken, which shows that reopening the
        // window does not resume it.
        stepSeconds(2.5);
        EXPECT_EQ(arrivals, 0);
        EXPECT_TRUE(shown().empty());
        // No image arrived, so the action is still registered. It refers to this pass's arrivals
        // counter, which ends with the loop body, so it must not survive into the next pass.
        fly->onceAction = nullptr;
    }
}

TEST_F(ImageFlyTo, DestroyingTheWindowMidFlightIsQuiet) {
    fly->emitTime = 0;
    int arrivals = 0;
    fly->Emit(target, 5, 1.0f).OnCompleteOnce([&] { ++arrivals; });
    stepSeconds(0.5);
    // The emitter, the pool and the flying copies go with the window. The wait that follows covers
    // the time at which the images would have landed, and nothing may run or log an error then.
    eng::destroy(window);
    stepSeconds(2);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(eng::log::errorCount(), 0);
}

}  // namespace
