// Clean process state for game-core tests: the runtime fixture plus a fresh data
// directory holding the preference store, and the real clock.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/data_dir.h"
#include "engine/platform/datetime.h"
#include "engine/platform/prefs.h"
#include "support/runtime_fixture.h"

namespace coretest {

class CoreTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        std::string tmpl = (std::filesystem::temp_directory_path() / "cm-core-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir_ = tmpl;
        eng::Prefs::resetShared();
        eng::platform::setDataDir(dir_);
        eng::platform::setClockOverride(std::nullopt);
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        eng::Prefs::resetShared();
        eng::platform::setClockOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& dataDir() const { return dir_; }

    // Files in the data directory whose names start with prefix.
    std::vector<std::filesystem::path> filesStartingWith(std::string_view prefix) const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
        return out;
    }
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path dir_;
};

}  // namespace coretest
