// "Main" with the chip exchange reached as a player does: the HUD's chip and
// daily buttons pressed on screen, the wall clock pinned to a chosen day, and
// the record read back from the store as the game last wrote it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/datetime.h"
#include "engine/platform/prefs.h"
#include "engine/ui/effects.h"
#include "engine/ui/push_button.h"
#include "framework/widgets/ui_switch_child.h"
#include "ui/redeem/ui_chip_exchange_wnd.h"
#include "ui/rewards/cycle_fixture.h"
#include "ui/rewards/reward_popups/ui_get_daily_reward.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"

namespace chiptest {

class ChipExchangeTest : public cycletest::CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        today = eng::DateTime{2027, 1, 4, 12, 0, 0, 0};
        announced.clear();
        eng::platform::setClockOverride(today);
        VornEvents::GlobalEvent::Addlistener<int, int>(VornEvents::GlobalEvents::OnGetPieces, this, "pieces",
                                                       [this](int prize, int amount) { announced.push_back({prize, amount}); });
    }
    void TearDown() override {
        VornEvents::GlobalEvent::Removelistener(VornEvents::GlobalEvents::OnGetPieces, this, "pieces");
        eng::platform::setClockOverride(std::nullopt);
        CycleTest::TearDown();
    }
    // The clock moved on by whole days (negative: set back).
    void pinDay(int days) { eng::platform::setClockOverride(today.addDays(days)); }

    static UIChipExchangeWnd* exchange() { return eng::findObjectOfType<UIChipExchangeWnd>(true); }
    static UIGetDailyReward* daily() { return eng::findObjectOfType<UIGetDailyReward>(true); }
    static UIGetReward* reward() { return eng::findObjectOfType<UIGetReward>(true); }
    static bool open(const eng::Component* w) { return w && w->gameObject()->activeInHierarchy(); }

    static eng::ui::PushButton* hudButton(const char* name) {
        eng::GameObject* go = findBelow(UIGameWnd::Instance()->transform(), name);
        return go ? go->getComponent<eng::ui::PushButton>() : nullptr;
    }
    // Presses the HUD's button and waits until the window has popped in.
    static UIChipExchangeWnd* openBy(const char* name) {
        press(hudButton(name));
        stepSeconds(0.7);
        return exchange();
    }
    // Presses the back button and waits until the window has gone.
    static void closeExchange() {
        press(exchange()->backBtn.get());
        EXPECT_TRUE(stepUntil([] { return !open(exchange()); }, 2.0));
    }

    static eng::Transform* entry(const eng::Ref<eng::GameObject>& grid, int i) { return grid->transform()->child(i); }
    static int dayIcon(int d) {
        return entry(exchange()->DailyClaimGrid, d)->child(0)->gameObject()->getComponent<VornUtils::UISwitchChild>()->index();
    }
    static eng::ui::PushButton* freeChip(int k) {
        return entry(exchange()->BibblePuzzleGrid, k)->gameObject()->getComponent<eng::ui::PushButton>();
    }
    static float freeChipGrey(int k) {
        // The look's prize picture, greyed with the rest of the look.
        eng::GameObject* picture = findBelow(entry(exchange()->BibblePuzzleGrid, k)->child(1), "Picture");
        auto* grey = picture ? picture->getComponent<eng::ui::GreyOut>() : nullptr;
        EXPECT_NE(grey, nullptr);
        return grey ? grey->factor() : -1.0f;
    }
    static eng::ui::PushButton* taskButton(int i) {
        return entry(exchange()->taskGrid, i)->child(0)->gameObject()->getComponent<eng::ui::PushButton>();
    }

    // The record as the store holds it now.
    static nlohmann::json stored() {
        const std::string text =
            eng::Prefs::shared().getString(GameSave::KeyOf<GameSave::SaveData>(GameSave::kKeyPrefix));
        return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text);
    }
    static int storedChips(const nlohmann::json& r, int prize) {
        return r.contains("prizeChipNum") ? r["prizeChipNum"][static_cast<std::size_t>(prize)].get<int>() : 0;
    }

    eng::DateTime today;
    std::vector<std::pair<int, int>> announced;  // "OnGetPieces" (prize, amount), in order
};

}  // namespace chiptest
