// The autoplay bot: plays like a person through the pointer input. For each
// cube in the launcher it picks a target (the nearest settled cube of the held
// tier it can reach, else the arena centre), presses on the launch surface,
// drags sideways until the launcher points at the target and has stopped
// turning, and lifts the finger. It reads the game's state to choose and to
// watch the launcher, and changes it only through injected pointer events.
// A full-screen advert is closed by a tap on its close button once its
// countdown is over. The window on top (only it takes a press) is answered
// by its kind's answerer (window_answerer.h) after a short seeded pause, none
// while one pops in or out; nothing is launched while a window waits for its
// answer. Between shots it opens the HUD's mini-games in turn (hud_errands.h),
// visits the settings once after its first win (settings_errand.h)
// and uses props (prop_errands.h); it aims a fresh cube at a landed award box
// it can reach, and a bomb at the lone cube it was fetched for.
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

#include <memory>
#include <string>
#include <vector>

#include "core/autoplay/bot_hands.h"
#include "core/autoplay/bot_settings.h"
#include "core/autoplay/cash_out_errands.h"
#include "core/autoplay/chip_errands.h"
#include "core/autoplay/hud_errands.h"
#include "core/autoplay/prop_errands.h"
#include "core/autoplay/settings_errand.h"
#include "core/autoplay/window_answerer.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/object.h"


namespace autoplay {

class AutoplayBot : public BotHands {
public:
    // Starts the bot on the current runtime (a Late system); a second call does nothing.
    static void Install(BotSettings settings = {});
    // Releases made while something had arrived in the launcher and play went on.
    static int Shots();

    // One decision, after the frame's updates; its input applies next frame.
    void Tick();

    explicit AutoplayBot(BotSettings s);

    void Tap(eng::GameObject* target) override;
    void Stroke(std::vector<eng::Vec2> screenPoints) override;
    void Type(const std::string& utf8) override;
    bool Pondered(const void* window, int opening) override;
    eng::Rng& Rng() override { return rng_; }
    const BotSettings& Settings() const override { return settings_; }

private:
    bool CanPlay() const;
    // Closes a full-screen advert by its button once its countdown is over,
    // as a player does; true while an advert is on screen.
    bool AnswerAdvert();
    // Answers the window on top through its answerer; true while one is on
    // screen (no shot is made under it).
    bool AnswerWindows();
    // Carries on a tap or a stroke begun earlier; true while one is under way.
    bool MoveHands();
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
    std::vector<eng::Vec2> stroke_;  // points still to move through, the last one lifts
    std::size_t strokeAt_ = 0;
    std::vector<std::unique_ptr<WindowAnswerer>> answerers_;
    HudErrands errands_;
    SettingsErrand settingsVisit_;
    CashOutErrands cashOut_;
    ChipErrands chipErrands_;
    PropErrands props_;
    bool careless_ = false;  // this shot goes without aiming
};

}  // namespace autoplay
