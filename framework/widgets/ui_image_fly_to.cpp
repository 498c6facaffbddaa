/*
 * Takes copies from a pool one after another, sends each to a spot on a ring and then to the
 * target, and puts it back. Emit settles the end points and calls Burst, which fills in defaults
 * and starts Run as a sequence. Run has TakeCopy register each copy in flights_ under an id, then
 * hands that id to JumpTo or ExplodeMove. Landing, a killed motion and onDisable all lead to
 * Return, where the entry in flights_ decides whether a copy is still out, so it goes back once
 * however many of them fire.
 */
#include "framework/widgets/ui_image_fly_to.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/ui/picture.h"

namespace VornUtils {

namespace {
constexpr float kBurstSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.3f;
}  // namespace

void UIImageFlyTo::onCreate() { Pool(); }

BhvEasyPool* UIImageFlyTo::Pool() {
    if (!bhvEasyPool) bhvEasyPool = eng::Ref<BhvEasyPool>(gameObject()->getComponent<BhvEasyPool>());
    return bhvEasyPool.get();
}

UIImageFlyTo& UIImageFlyTo::Emit(eng::Vec3 start, eng::Vec3 end, int count, float flight) {
    startPosition = start;
    targetPosition = end;
    Burst(count, flight, {});
    return *this;
}

// Starts from whatever startPosition holds, either set directly or left by an earlier Emit.
UIImageFlyTo& UIImageFlyTo::Emit(eng::Vec3 end, int count, float flight) {
    targetPosition = end;
    Burst(count, flight, {});
    return *this;
}

UIImageFlyTo& UIImageFlyTo::Emit(int count, float flight) {
    startPosition = transform()->position();
    eng::GameObject* target = targetObject.get();
    targetPosition = target ? target->transform()->position() : eng::Vec3::zero();
    Burst(count, flight, {});
    return *this;
}

UIImageFlyTo& UIImageFlyTo::Emit(eng::Vec3 end, const std::vector<eng::ui::SpritePtr>& pictures, float flight) {
    startPosition = transform()->position();
    targetPosition = end;
    // A size of 0 must not reach Burst, which would read it as emitCount and send unchanged
    // copies.
    if (pictures.empty()) {
        eng::log::warnf("UIImageFlyTo", "'{}': no pictures to emit", gameObject()->name());
        return *this;
    }
    Burst(static_cast<int>(pictures.size()), flight, pictures);
    return *this;
}

UIImageFlyTo& UIImageFlyTo::OnCompleteOnce(std::function<void()> action) {
    onceAction = std::move(action);
    return *this;
}

void UIImageFlyTo::Burst(int count, float flight, std::vector<eng::ui::SpritePtr> pictures) {
    // Defaults go in before the range check, so an emitCount of 0 or less is caught too.
    if (count == 0) count = emitCount;
    if (flight == 0) flight = duration;
    if (count <= 0) {
        eng::log::warnf("UIImageFlyTo", "'{}': nothing to emit (count {})", gameObject()->name(), count);
        return;
    }
    if (!Pool()) {
        eng::log::errorf("UIImageFlyTo", "'{}' has no BhvEasyPool to take images from", gameObject()->name());
        return;
    }
    if (!isActiveAndEnabled()) {
        eng::log::warnf("UIImageFlyTo", "'{}' is inactive; burst skipped", gameObject()->name());
        return;
    }
    // The end points are passed by value, so a later Emit that changes the fields does not
    // redirect a burst already running.
    eng::startSequence(this, Run(count, flight, startPosition, targetPosition, std::move(pictures)));
}

eng::Sequence UIImageFlyTo::Run(int count, float flight, eng::Vec3 start, eng::Vec3 end,
                                std::vector<eng::ui::SpritePtr> pictures) {
    for (int i = 0; i < count; ++i) {
        if (animateType == AnimateType::ExplodeMove) {
            int id = TakeCopy(i, start, pictures);
            // No copy to be had ends the rest of the burst; copies already out finish their
            // flight.
            if (id == 0) co_return;
            float r = eng::random::range(radiusMin, radiusMax);
            if (emitTime > 0) co_await eng::wait(emitTime);  // the copy waits at the start
            ExplodeMove(id, i, count, flight, end, r);
        } else {
            // Here the wait comes first, so with emitTime 0.05 even copy 0 is taken only after
            // 0.05 s.
            if (emitTime > 0) co_await eng::wait(emitTime);
            int id = TakeCopy(i, start, pictures);
            if (id == 0) co_return;
            JumpTo(id, i, count, flight, end, eng::random::range(radiusMin, radiusMax));
        }
    }
}

int UIImageFlyTo::TakeCopy(int i, eng::Vec3 start, const std::vector<eng::ui::SpritePtr>& pictures) {
    BhvEasyPool* pool = Pool();
    eng::GameObject* copy = pool ? pool->Get() : nullptr;
    if (!copy) return 0;
    copy->transform()->setPosition(start);
    if (!pictures.empty()) {
        auto* image = copy->getComponent<eng::ui::Picture>();
        if (!image) image = copy->getComponentInChildren<eng::ui::Picture>();
        if (image) image->setSprite(pictures[static_cast<size_t>(i) % pictures.size()]);
        else eng::log::warnf("UIImageFlyTo", "copy '{}' has no Picture to show", copy->name());
    }
    Flight f;
    // Ids start at 1, which leaves 0 free to mean that no copy was taken.
    f.id = ++nextId_;
    f.copy = eng::Ref<eng::GameObject>(copy);
    flights_.push_back(std::move(f));
    return nextId_;
}

namespace {
eng::Vec3 burstPoint(int i, int count, float r) {
    // Spreads the copies evenly round a circle: with count 4 and r 80, copy 1 gets a quarter turn,
    // about (0, 80, 0). The callers use the point as a local position.
    float a = static_cast<float>(i) * 2 * eng::kPi / static_cast<float>(count);
    return {r * std::cos(a), r * std::sin(a), 0};
}
}  // namespace

void UIImageFlyTo::JumpTo(int id, int i, int count, float flight, eng::Vec3 end, float r) {
    Flight* f = FlightOf(id);
    eng::GameObject* copy = f ? f->copy.get() : nullptr;
    if (!copy) return;
    eng::Transform* t = copy->transform();
    f->motion = eng::tween::sequence()
                    .append(eng::tween::moveLocal(t, burstPoint(i, count, r), kBurstSeconds))
                    .appendInterval(moveDelayTime)
                    .append(eng::tween::jump(t, end, r, 1, flight))
                    .target(copy)
                    .onComplete([this, id] {
                        // The action may disable this component, and onDisable then returns this
                        // copy; the Return that follows finds no entry and does nothing.
                        Arrive();
                        Return(id, false);
                    })
                    .onKill([this, id] { Return(id, false); });
}

void UIImageFlyTo::ExplodeMove(int id, int i, int count, float flight, eng::Vec3 end, float r) {
    Flight* f = FlightOf(id);
    eng::GameObject* copy = f ? f->copy.get() : nullptr;
    if (!copy) return;
    eng::Transform* t = copy->transform();
    // Between 0.1 and 0.5 s, shared by the scale-up and the move to the ring so that both end
    // together.
    float grow = kBurstSeconds + eng::random::range(-0.2f, 0.2f);
    t->setLocalScale(eng::Vec3::zero());
    eng::tween::scale(t, 1, grow).ease(eng::tween::Ease::OutBack);
    f->motion = eng::tween::sequence()
                    .append(eng::tween::moveLocal(t, burstPoint(i, count, r), grow))
                    .appendInterval(moveDelayTime)
                    .append(eng::tween::move(t, end, flight))
                    .insertCallback(grow + moveDelayTime + flight, [this] { Arrive(); })
                    .insert(flight + moveDelayTime + kShrinkSeconds, eng::tween::scale(t, 0, kShrinkSeconds))
                    .target(copy)
                    .onComplete([this, id] { Return(id, true); })
                    .onKill([this, id] { Return(id, true); });
}

// The pointer holds only until flights_ next grows or shrinks, which is why the tween callbacks
// capture the id instead.
UIImageFlyTo::Flight* UIImageFlyTo::FlightOf(int id) {
    for (Flight& f : flights_)
        if (f.id == id) return &f;
    return nullptr;
}

void UIImageFlyTo::Arrive() {
    if (!onceAction) return;
    // Taken out and cleared before the call, so later arrivals do not run it again and the action
    // may itself set a new one with OnCompleteOnce.
    std::function<void()> action = std::move(onceAction);
    onceAction = nullptr;
    action();
}

void UIImageFlyTo::Return(int id, bool scaleZero) {
    auto it = std::find_if(flights_.begin(), flights_.end(), [id](const Flight& f) { return f.id == id; });
    if (it == flights_.end()) return;
    Flight f = std::move(*it);
    // The entry has to go before the kill below, or the nested Return from onKill would find it
    // and kill again.
    flights_.erase(it);
    f.motion.kill();  // its onKill finds nothing left to return
    eng::GameObject* copy = f.copy.get();
    if (!copy || copy->isDestroying()) return;
    // The scale-up in ExplodeMove is started outside the motion sequence, so killing the motion
    // alone would not end it.
    eng::tween::kill(copy->transform());
    if (scaleZero) copy->transform()->setLocalScale(eng::Vec3::zero());
    if (BhvEasyPool* pool = Pool()) pool->Put(copy);
}

void UIImageFlyTo::onDisable() {
    // Hidden or destroyed mid-burst: the burst's sequence stops, so every copy
    // out of the pool goes back now rather than being stranded.
    std::vector<int> ids;
    // Return erases from flights_, so the ids are collected first rather than looping over the
    // list while it shrinks.
    for (const Flight& f : flights_) ids.push_back(f.id);
    for (int id : ids) Return(id, animateType == AnimateType::ExplodeMove);
}

}  // namespace VornUtils
