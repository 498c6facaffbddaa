// Services on their simulators, headless: a fresh data folder, the shipped
// settings defaults, helpers to script the simulators and to find log lines.
#pragma once

#include <filesystem>
#include <string>

#include "core/core_fixture.h"
#include "engine/base/log.h"
#include "engine/platform/settings.h"

namespace servicestest {

class ServicesTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        eng::log::setConsoleLevel(eng::log::Level::Error);
        ASSERT_TRUE(eng::Settings::shared().loadDefaults(std::filesystem::path(CM_ASSET_DIR) / "config" / "settings.json"));
    }
    static void set(const std::string& key, const std::string& value) {
        ASSERT_EQ(eng::Settings::shared().applyOverride(key + "=" + value), "");
    }
    static bool logged(const std::string& text, eng::log::Level level = eng::log::Level::Info) {
        return eng::log::contains(text, level);
    }
};

}  // namespace servicestest
