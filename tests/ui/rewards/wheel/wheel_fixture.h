// "Main" headless with the prize wheel opened through the window manager, its
// draws scripted where a test names the segment, and helpers that follow a
// spin frame by frame.
#pragma once

#include <cmath>
#include <deque>
#include <vector>

#include "../cycle_fixture.h"
#include "framework/utils/my_random.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"
#include "ui/rewards/wheel/ui_prize.h"

namespace wheeltest {

class WheelTest : public cycletest::CycleTest {
protected:
    static UIPrize* wheel() { return eng::findObjectOfType<UIPrize>(true); }

    // Opens the wheel as the HUD does and lets it pop in.
    void openWheel() {
        VornUtils::UIManager::Instance->OpenWindow<UIPrize>([](UIPrize* w) { w->Init(); });
        ASSERT_NE(wheel(), nullptr);
        stepSeconds(0.6);
    }
    // The wheel's next draws, in order; the seeded stream once they run out.
    void scriptDraws(std::vector<int> draws) {
        draws_.assign(draws.begin(), draws.end());
        wheel()->rangeDraw = [this](int min, int max) {
            if (draws_.empty()) return VornUtils::MyRandom::Instance().Range(min, max);
            const int r = draws_.front();
            draws_.pop_front();
            return r;
        };
    }
    // The lowest draw that lands on segment s with the weights at creation.
    static int drawFor(int s) {
        int sum = 0;
        for (int i = 0; i < s; ++i) sum += wheel::kWeightsAtCreation[static_cast<std::size_t>(i)];
        return sum;
    }

    // The disc's angle on screen, 0 .. 360.
    static double discAngle() {
        double a = wheel()->content->transform()->localEulerAngles().z;
        a = std::fmod(a, 360.0);
        return a < 0 ? a + 360.0 : a;
    }
    // The turn from a to b, the short way round (-180 .. 180).
    static double turnBetween(double a, double b) {
        double d = std::fmod(b - a, 360.0);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return d;
    }
    // Steps the spin to its rest, frame by frame; the disc's turn in each frame.
    static std::vector<double> followSpin(double seconds = 10) {
        std::vector<double> turns;
        double last = discAngle();
        const double end = eng::Time::time() + seconds;
        while (wheel()->IsSpinning() && eng::Time::time() < end) {
            step();
            const double now = discAngle();
            turns.push_back(turnBetween(last, now));
            last = now;
        }
        return turns;
    }
    static UIGetReward* rewardWindow() { return eng::findObjectOfType<UIGetReward>(true); }
    static bool rewardOpen() { return rewardWindow() && rewardWindow()->IsOpen(); }
    // Steps until the wheel has closed itself, answering its reward window as
    // a player does once it has popped in: coins by a video or its decline;
    // chips claim themselves.
    bool finishSpin(bool video = false, double seconds = 15) {
        const double end = eng::Time::time() + seconds;
        double seenOpen = -1;
        while (eng::Time::time() < end) {
            if (!wheel()->gameObject()->activeSelf()) return true;
            UIGetReward* r = rewardWindow();
            if (r && r->IsAwaitingAnswer() && !r->IsNoAds()) {
                if (seenOpen < 0) seenOpen = eng::Time::time();
                if (eng::Time::time() - seenOpen > 0.7) {
                    press(video ? r->getBtn.get() : r->noBtn.get());
                    seenOpen = -1;
                    continue;
                }
            }
            step();
        }
        return !wheel()->gameObject()->activeSelf();
    }
    // The segment whose middle stands nearest the pointer.
    static int segmentUnderPointer() {
        eng::GameObject* pointer = findBelow(wheel()->transform(), "Pointer");
        const eng::Vec3 tip = pointer->transform()->position();
        int best = -1;
        float bestDistance = 1e9f;
        int k = 0;
        for (eng::Transform* segment : wheel()->content->transform()->children()) {
            const float d = (segment->position() - tip).magnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = k;
            }
            ++k;
        }
        return best;
    }

private:
    std::deque<int> draws_;
};

}  // namespace wheeltest
