// "Main" headless with the settings window opened from the HUD by a press on
// "SetingBtn", as a player opens it; the window's parts by name, presses on
// them, the recording haptics and the stored preference file.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"
#include "engine/ui/choice_box.h"
#include "framework/haptics/haptics_device.h"
#include "ui/general/ui_set_wnd.h"
#include "ui/general/ui_setting_button.h"
#include "ui/rewards/cycle_fixture.h"

namespace settingstest {

class SettingsTest : public cycletest::CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        VornNative::Vibrations::SetHaptics(std::make_unique<VornNative::Vibrations::NullHaptics>());
    }
    static UISetWnd* window() { return eng::findObjectOfType<UISetWnd>(); }
    static UISettingButton* settings() { return eng::findObjectOfType<UISettingButton>(); }
    static eng::GameObject* part(std::string_view name) {
        UISetWnd* w = window();
        return w ? findBelow(w->transform(), name) : nullptr;
    }
    static eng::ui::PushButton* button(std::string_view name) {
        eng::GameObject* go = part(name);
        return go ? go->getComponent<eng::ui::PushButton>() : nullptr;
    }
    // The HUD's settings button pressed; the window's pop-in run.
    static void open() {
        press(findBelow(UIGameWnd::Instance()->transform(), "SetingBtn")->getComponent<eng::ui::PushButton>());
        stepSeconds(0.6);
    }
    // A drop-down option chosen as a player does: the box, then its item.
    static void choose(int option) {
        eng::ui::ChoiceBox* box = settings()->dropdown.get();
        press(box);
        ASSERT_TRUE(box->expanded());
        eng::GameObject* item = nullptr;
        const std::string prefix = "Item " + std::to_string(option) + ":";
        std::function<void(eng::Transform*)> look = [&](eng::Transform* t) {
            for (eng::Transform* c : t->children()) {
                if (c->gameObject()->name().rfind(prefix, 0) == 0) item = c->gameObject();
                look(c);
            }
        };
        look(box->listObject()->transform());
        ASSERT_NE(item, nullptr) << prefix;
        press(item->getComponent<eng::ui::PushButton>());
    }
    static int pulses() { return static_cast<int>(VornNative::Vibrations::RecordingHaptics()->Pulses().size()); }
    // The value stored under key in the preference file, once the writer has put it there.
    static std::optional<nlohmann::json> stored(const std::string& key, const nlohmann::json& want) {
        std::optional<nlohmann::json> last;
        for (int i = 0; i < 200; ++i) {
            auto j = nlohmann::json::parse(readFile(eng::Prefs::shared().path()), nullptr, false);
            if (!j.is_discarded() && j.contains(key)) {
                last = j[key];
                if (*last == want) return last;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return last;
    }
};

}  // namespace settingstest
