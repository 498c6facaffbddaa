// The props of the arena: the hammer (a scripted smash that pulls the whole
// pile toward the centre), the blasts (black cubes touching, the bomb, the
// hammer's strike) and the flying toy that crosses the arena once per level
// begin from level 5 and drops an award box.
//
// Hammer: ShowHummer raises it (halo, "show", "rote", about 1.8 s), strikes
// (camera shake, a pull blast of radius 20 at the centre, "under"), retreats
// ("back") and ends; `isInShow` covers the whole ~3.4 s.
// Toy: StartFlyTimer (re)starts a 10 s timer; at its end a toy flies between
// one of three points on each side in 3 s and drops its box at 1.5-2.5 s.
//
// An arena reset (win, continue, start over) cancels what is under way and
// gives its stock back: a bomb in, coming into or flying from the launcher
// goes without a blast (BoomNub + 1), a hammer that has not struck retreats at
// once (HummerNub + 1), the toy timer stops, a toy in flight and any box not
// yet hit go. A box already hit keeps its award, which opens once no window
// that waits for an answer is open.
//
// Template wiring: `Camera` the camera object; `PropGameRoot` the parent of
// landed boxes; `holoPartic` the halo; `Hummer` the hammer with its PosePlayer
// `HummerAni`; `Boom` the blast template; `AirPlane` the toy template (an
// AwardBox among its children); `LeftPoint`/`RightPoint` three points each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/props/pose_player.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"
#include "engine/sequence/sequence.h"

class AwardBox;

class PropManager : public eng::Component {
public:
    static inline PropManager* Instance = nullptr;
    static constexpr float kBlastHeight = 2.5f;
    static constexpr float kFlyTimerSeconds = 10.0f;
    static constexpr float kFlightSeconds = 3.0f;
    static constexpr float kHammerRange = 20.0f;
    static constexpr float kHammerDecay = 1.7f;

    eng::Ref<eng::GameObject> Camera;
    eng::Ref<eng::GameObject> PropGameRoot;
    eng::Ref<eng::GameObject> holoPartic;
    eng::Ref<PosePlayer> HummerAni;
    eng::Ref<eng::GameObject> Hummer;
    std::shared_ptr<eng::Template> Boom;
    std::vector<eng::Ref<eng::GameObject>> LeftPoint;
    std::vector<eng::Ref<eng::GameObject>> RightPoint;
    std::shared_ptr<eng::Template> AirPlane;
    int CreatAwardBoxProb = 50;
    bool HasHumer = false;
    bool isInShow = false;

    std::string typeName() const override { return "PropManager"; }
    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;

    // A blast at (x, 2.5, z); with the effect when showPartic.
    void CreatBoom(eng::Vec3 position, bool showPartic);
    // The hammer, whole: starts its run unless one is under way.
    void ShowHummer();
    // The hammer after a watched video.
    void ShowHum();
    // Its strike, and its retreat, started on their own.
    void UnderHumer();
    void CancelHum();

    void StartFlyTimer();
    void StopFlyTimer();
    void CreatFlyToy();
    void putAwarBox(eng::GameObject* toy);
    // One more box in play when a combo of 3 or more draws within CreatAwardBoxProb.
    void DetecitonCanCreatBoom(eng::Vec3 position, int comboNub);

    // From a box that a launched cube opened.
    void AwardBoxOpened(AwardBox* box);
    // The arena was emptied: see the header comment.
    void CancelForReset();

    // Whether the hammer struck in its current run (a reset then keeps it spent).
    bool HammerStruck() const { return struck_; }
    bool IsFlyTimerRunning() const;
    // Props used and boxes opened in this process, for the run's stats.
    struct Counts {
        int hammers = 0;
        int bombs = 0;
        int boxesOpened = 0;
        int refunded = 0;  // props given back by a reset
    };
    static Counts& Used();

private:
    eng::Sequence HammerRun();
    eng::Sequence UnderHummer();
    eng::Sequence HadeHummer();
    eng::Sequence FlyTimer();
    eng::Sequence FlyToy(eng::Ref<eng::GameObject> toy, float dropAt);
    eng::Sequence OpenAward(eng::Ref<eng::GameObject> box);
    void BlackBoom(eng::Vec3 position, bool showPartic);
    void HaloTo(float from, float to, float seconds, bool hideAtEnd);
    void EndShow();

    eng::SequenceHandle hammer_;
    eng::SequenceHandle flyTimer_;
    std::vector<eng::Ref<eng::GameObject>> toys_;
    bool struck_ = false;
};

// Opens the award box window; the award window's own file defines it.
void OpenAwardWindow();
