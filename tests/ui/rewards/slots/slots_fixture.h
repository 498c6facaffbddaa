// The slot machine in "Main": opened by the HUD's button, its draws injected
// when a test names them, the reel loop and clips read from the recording
// audio device.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/rewards/cycle_fixture.h"
#include "engine/audio/audio.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager.h"
#include "framework/utils/my_random.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"
#include "ui/rewards/slots/ui_slots_wnd.h"

namespace cycletest {

class SlotsTest : public CycleTest {
protected:
    void build(int level = 6) {
        CycleTest::build(level);
        GameSave::Data().Coin = 0;
        GameSave::Data().prizeChipNum = std::vector<int>(9, 0);
    }
    static UISlotsWnd* slots() { return eng::findObjectOfType<UISlotsWnd>(true); }
    static UIGetReward* rewardWindow() { return eng::findObjectOfType<UIGetReward>(true); }
    static eng::GameObject* hudButton(const char* name) {
        UIGameWnd* hud = UIGameWnd::Instance();
        return hud ? findBelow(hud->transform(), name) : nullptr;
    }
    static eng::ui::PushButton* buttonOf(eng::GameObject* go) {
        return go ? go->getComponent<eng::ui::PushButton>() : nullptr;
    }
    // Pressed on the HUD as a player does, then stepped through the pop-in.
    void openFromHud() {
        press(buttonOf(hudButton("slotsbtn")));
        ASSERT_TRUE(stepUntil([] { return slots() && slots()->IsOpen(); }, 1.0));
        stepSeconds(0.6);
    }
    // The window's next draws, in order; past them, the seeded stream.
    void inject(std::vector<int> draws) {
        queue_.assign(draws.begin(), draws.end());
        slots()->draw = [this](int lo, int hi) {
            if (queue_.empty()) return VornUtils::MyRandom::Instance().Range(lo, hi + 1);
            const int v = queue_.front();
            queue_.pop_front();
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
            return v;
        };
    }
    static void pressStart() { press(buttonOf(slots()->startBtn.get())); }
    static bool loopPlaying() { return slots()->rotateLoopAs->emitter().isPlaying(); }
    static int plays(const char* clip) { return eng::audio::recordedPlays(clip); }
    static int reelStops() { return plays("marvisk_main_lkmn1e"); }
    // Which lamp groups are lit.
    static std::vector<int> lamps() {
        std::vector<int> lit;
        int i = 0;
        for (eng::Transform* g : slots()->lightList->transform()->children()) {
            if (g->gameObject()->activeSelf()) lit.push_back(i);
            ++i;
        }
        return lit;
    }
    static const std::string& music() { return VornUtils::Audio::AudioManager::Instance().curMusicName; }
    static std::vector<UIIconScroll*> reels() {
        return {slots()->scroll_L.get(), slots()->scroll_C.get(), slots()->scroll_R.get()};
    }
    // The icon a reel's middle line shows: the cell drawn there, by its name.
    static int middleCell(UIIconScroll* reel) {
        for (eng::Transform* cell : reel->layout->transform()->children())
            if (std::abs(cell->localPosition().y) < 1e-3f) return std::stoi(cell->gameObject()->name());
        return -1;
    }
    static bool spinning(UIIconScroll* reel) { return eng::tween::isTweening(reel->gameObject()); }
    // Steps to `seconds` after t0.
    static void at(double t0, double seconds) { stepSeconds(t0 + seconds - eng::Time::time()); }

    std::deque<int> queue_;
};

}  // namespace cycletest
