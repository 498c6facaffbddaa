// The launcher's holder: presents the next cube (or a bomb prop) with a short
// fly-in from the spawn point past the pass point to the hold point, and tells
// the arena when it has arrived and may be launched.
//
// The presentation (0.58 s, linear): a move to centerPoint (0.2 s) then to
// BlockSetPoint (0.2 s); from 0 s a full turn about x (0.4 s); from 0.1 s the
// scale grows back from 0.7 × to its own (0.2 s); from 0.38 s a punch of the
// scale (0.2 s). A release before it ends launches nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class PutBlock : public eng::Component {
public:
    static constexpr float kStartScale = 0.7f;
    static constexpr float kLegSeconds = 0.2f;         // each of the two moves
    static constexpr float kTurnSeconds = 0.4f;
    static constexpr float kRegrowAt = 0.1f, kRegrowSeconds = 0.2f;
    static constexpr float kPunchAt = 0.38f, kPunchSeconds = 0.2f;
    static constexpr eng::Vec3 kPunch{0.2f, -0.3f, 0.4f};
    static constexpr int kPunchVibrato = 3;
    static constexpr float kPunchElasticity = 1.0f;
    static constexpr float kPresentSeconds = kPunchAt + kPunchSeconds;  // 0.58 s

    eng::Ref<eng::GameObject> BlockSetPoint;         // the hold point; the aim line starts here
    eng::Ref<eng::GameObject> BlockCreatPoint;       // where a presented object starts
    eng::Ref<eng::GameObject> centerPoint;           // passed on the way in
    eng::Ref<eng::GameObject> BlockTransferStation;  // parent of presented objects
    eng::Ref<eng::GameObject> Block;
    eng::Ref<eng::GameObject> BlockTarget;           // launched and merged cubes are pulled toward it

    std::string typeName() const override { return "PutBlock"; }

    // Presents a cube; on arrival the arena's haveBlockInHolder is set.
    void GetBlock(eng::GameObject* block);
    // Presents a bomb prop; on arrival the arena's HaveBoomIn is set.
    void GetProp(eng::GameObject* prop);

private:
    // Steps 1, 2 and 4 of a presentation; onArrived runs when it completes.
    void Present(eng::GameObject* go, std::function<void()> onArrived);

    // Presentations under way, so one cut short gives its object its own scale back.
    struct InFlight {
        eng::Ref<eng::GameObject> object;
        eng::Vec3 scale;
        eng::tween::TweenSequence sequence;
    };
    std::vector<InFlight> inFlight_;
};
