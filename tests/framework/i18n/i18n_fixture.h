// A clean runtime with its own data directory (the preference store) and,
// when a test writes translation files, its own asset root.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/services.h"
#include "engine/scene/gameobject.h"
#include "framework/i18n/i18n.h"
#include "support/runtime_fixture.h"

namespace cmtest {

class I18nTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        std::string tmpl = (std::filesystem::temp_directory_path() / "cm-i18n-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        std::filesystem::create_directories(dir_ / "data");
        ASSERT_TRUE(eng::platform::setDataDir(dir_ / "data"));
        eng::Prefs::resetShared();
        eng::platform::setSystemLanguage("en");
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        eng::Prefs::resetShared();
        eng::platform::setSystemLanguage(std::nullopt);
        eng::resources::setAssetRoot(CM_ASSET_DIR);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Writes an asset under the test's own root and makes that root current.
    void writeAsset(const std::string& path, const std::string& text) {
        const auto file = dir_ / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        eng::resources::setAssetRoot(dir_ / "assets");
    }
    void writeConfig(const std::string& json) { writeAsset("i18n/I18nConfig.json", json); }

    // A manager made afresh (reading the files and the stored language again).
    static VornUtils::I18n::I18N& restart() {
        using VornUtils::I18n::I18N;
        if (I18N::HasInstance()) eng::destroyImmediate(I18N::Instance().gameObject());
        eng::resources::clearCache();
        return I18N::Instance();
    }
    static int logged(const std::string& fragment) {
        int n = 0;
        for (const auto& e : eng::log::captured())
            if (e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path dir_;
};

}  // namespace cmtest
