// A burst of small images flying from one point to another (coins to the
// currency bar, chips to their button), in game time. Copies come from the
// BhvEasyPool on the same object and always go back to it: when they land,
// and also when the burst's object is hidden or destroyed mid-flight.
//
//   fly->Emit(from, to, 10, 1.0f).OnCompleteOnce([] { AudioManager::Play("gold_get"); });
//
// Wiring: a BhvEasyPool on the same object whose template carries a Picture
// (on its root or below) for the picture form of Emit.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"
#include "framework/pools/bhv_easy_pool.h"

namespace VornUtils {

class UIImageFlyTo : public eng::Component {
public:
    enum class AnimateType : int { JumpTo = 0, ExplodeMove = 1 };

    std::string typeName() const override { return "UIImageFlyTo"; }

    eng::Ref<BhvEasyPool> bhvEasyPool;  // the pool on the same object
    eng::Vec3 startPosition;            // world
    eng::Vec3 targetPosition;           // world
    eng::Ref<eng::GameObject> targetObject;  // default target
    int emitCount = 10;
    float emitTime = 0.05f;      // seconds between images
    float duration = 1;          // seconds of the flight
    float moveDelayTime = 0.3f;  // seconds between the burst and the flight
    float radiusMin = 80, radiusMax = 100;
    std::function<void()> onceAction;  // run when the first image arrives, then cleared
    AnimateType animateType = AnimateType::JumpTo;

    // A count of 0 means emitCount, a flight of 0 means duration.
    UIImageFlyTo& Emit(eng::Vec3 start, eng::Vec3 end, int count, float flight);
    UIImageFlyTo& Emit(eng::Vec3 end, int count, float flight);
    // From this object to targetObject (the origin without one).
    UIImageFlyTo& Emit(int count, float flight);
    // One image per picture, image i showing picture i; none for an empty list.
    UIImageFlyTo& Emit(eng::Vec3 end, const std::vector<eng::ui::SpritePtr>& pictures, float flight);
    UIImageFlyTo& OnCompleteOnce(std::function<void()> action);

    // Copies out of the pool right now.
    int InFlight() const { return static_cast<int>(flights_.size()); }

    void onCreate() override;
    void onDisable() override;

private:
    struct Flight {
        int id = 0;
        eng::Ref<eng::GameObject> copy;
        eng::tween::TweenSequence motion;
    };
    void Burst(int count, float flight, std::vector<eng::ui::SpritePtr> pictures);
    eng::Sequence Run(int count, float flight, eng::Vec3 start, eng::Vec3 end,
                      std::vector<eng::ui::SpritePtr> pictures);
    // A copy at start showing its picture, registered as in flight; its id or 0.
    int TakeCopy(int i, eng::Vec3 start, const std::vector<eng::ui::SpritePtr>& pictures);
    void JumpTo(int id, int i, int count, float flight, eng::Vec3 end, float r);
    void ExplodeMove(int id, int i, int count, float flight, eng::Vec3 end, float r);
    Flight* FlightOf(int id);
    void Arrive();
    // Ends the copy's motion and puts it back (once; a destroyed copy is only forgotten).
    void Return(int id, bool scaleZero);
    BhvEasyPool* Pool();

    std::vector<Flight> flights_;
    int nextId_ = 0;
};

}  // namespace VornUtils
