// The autoplay bot: plays like a person through the pointer input. For each
// cube in the launcher it picks a target (the nearest settled cube of the held
// tier it can reach, else the arena centre), presses on the launch surface,
// drags sideways until the launcher points at the target and has stopped
// turning, and lifts the finger. It reads the game's state to choose and to
// watch the launcher, and changes it only through injected pointer events.
// A full-screen advert is closed by a tap on its close button once its
// countdown is over. The level-cycle windows are answered by taps on their
// buttons after a short seeded pause, the window on top first (only it takes
// a press), and none while one pops in or out: the level reward is claimed, a coin
// bonus doubled or declined by a seeded choice (the decline once its label has
// faded in: before that nothing shows to press), a loss continued with a video
// or, by a seeded choice or when the video failed, started over (once the
// start-over button has faded in). Nothing is
// launched while a window waits for its answer.
//
// A share of careless shots (setting "bot.careless_share") lets go at once
// wherever the launcher points, so that long runs also meet losses.
//
// Steering: the launch surface turns the launcher by the surface's yaw per
// angle (± 1.8) × angle per frame, where angle follows the drag (pixels × the
// surface's axis per pixel × m_fSpeed) by frame time × 5, and never past the
// surface's bound. Each frame the bot asks for the angle whose coast (the turn
// left once the finger stops) ends exactly on the target, or on the bound when
// the target lies beyond it, and drags by what gives it.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/object.h"

namespace eng {
class GameObject;
}
class UILevelDone;
class UILoseWnd;

namespace autoplay {

struct BotSettings {
    float releaseError = 0.6f;        // degrees left to turn at most, to let go
    float releaseCoast = 0.3f;        // degrees the launcher may still coast, to let go
    float stepShare = 0.95f;          // of the surface's first-move limit, the most it drags a frame
    float giveUpSeconds = 4.0f;       // aiming longer than this: let go anyway
    float reachRadius = 5.3f;         // targets farther from the centre are left alone
    float laneWidth = 0.95f;          // a cube this close to the path blocks it
    float carelessShare = 0.0f;       // share of shots let go without aiming
    float doubleShare = 0.5f;         // share of coin bonuses doubled by a video
    float continueShare = 0.75f;      // share of losses answered by a video
    float answerPauseMin = 0.5f;      // seconds a window is read before its answer
    float answerPauseMax = 1.5f;

    // The defaults, with what the settings ("bot.*") change.
    static BotSettings FromSettings();
};

class AutoplayBot {
public:
    // Starts the bot on the current runtime (a Late system); a second call does nothing.
    static void Install(BotSettings settings = {});
    // Releases made while something had arrived in the launcher and play went on.
    static int Shots();

    // One decision, after the frame's updates; its input applies next frame.
    void Tick();

    explicit AutoplayBot(BotSettings s);

private:
    bool CanPlay() const;
    // Closes a full-screen advert by its button once its countdown is over,
    // as a player does; true while an advert is on screen.
    bool AnswerAdvert();
    // Answers an open level-cycle window by a tap on one of its buttons; true
    // while one is on screen (no shot is made under it).
    bool AnswerWindows();
    void AnswerReward(UILevelDone* done);
    void AnswerLoss(UILoseWnd* lose);
    // Presses on the button's place now; the lift follows next frame.
    void Tap(eng::GameObject* button);
    // True once the seeded pause of this window opening is over.
    bool Pondered(const void* window, int opening);
    // The world point the held cube should go to.
    eng::Vec3 ChooseTarget(eng::GameObject* held);
    void Press();
    void Lift();

    BotSettings settings_;
    eng::Vec2 pointer_;
    bool pressed_ = false;
    double aimStart_ = 0;
    eng::Ref<eng::GameObject> heldCube_;  // the cube this aim is for
    int shots_ = 0;
    int level_ = 0;  // the level last seen, to log wins
    bool advertPressed_ = false;
    eng::Vec2 advertPoint_;
    eng::Rng rng_;
    bool tapPressed_ = false;
    eng::Vec2 tapPoint_;
    const void* pondering_ = nullptr;  // the window and opening the pause is for
    int ponderingOpening_ = -1;
    double answerAt_ = 0;
    bool choice_ = false;           // this opening's seeded choice
    int continueTriedOpening_ = -1;  // lose-window opening whose video was asked for
    bool careless_ = false;          // this shot goes without aiming
};

}  // namespace autoplay
