#include "scenes/main_preparation.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/clip_store.h"
#include "engine/platform/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/sprite.h"
#include "scenes/main_scene.h"

namespace cubemerge {

namespace {

using Clock = std::chrono::steady_clock;
// Work a step does in one frame: well inside a 60 Hz frame beside the bar.
constexpr std::chrono::milliseconds kSlice{4};

// Resource paths ("ui/coin") of the files in an asset folder with one of the extensions, sorted.
std::vector<std::string> assetsIn(const std::string& folder, std::initializer_list<std::string_view> extensions) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(eng::resources::assetRoot() / folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string ext = entry.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        paths.push_back(folder + "/" + entry.path().stem().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A step that lists its paths on its first call, then loads them a slice at a time.
eng::PrepareStep loadEach(std::function<std::vector<std::string>()> list, std::function<void(const std::string&)> load) {
    struct Work {
        bool listed = false;
        std::vector<std::string> paths;
        size_t next = 0;
    };
    auto work = std::make_shared<Work>();
    return [work, list = std::move(list), load = std::move(load)] {
        if (!work->listed) {
            work->paths = list();
            work->next = 0;
            work->listed = true;
        }
        const auto until = Clock::now() + kSlice;
        while (work->next < work->paths.size()) {
            load(work->paths[work->next++]);
            if (Clock::now() >= until) break;
        }
        if (work->next < work->paths.size()) return false;
        work->listed = false;  // a later load of the scene lists afresh
        return true;
    };
}

}  // namespace

void RegisterMainPreparation() {
    eng::scenes::addPreparation(kMainSceneName, loadEach(
        [] {
            std::vector<std::string> all = assetsIn("tables", {".csv"});
            for (std::string& p : assetsIn("config", {".json"})) all.push_back(std::move(p));
            return all;
        },
        [](const std::string& path) {
            if (path.rfind("config/", 0) == 0)
                eng::resources::loadJson(path);
            else
                eng::resources::loadText(path, {".csv"});
        }));
    eng::scenes::addPreparation(kMainSceneName, loadEach(
        [] {
            std::vector<std::string> all = assetsIn("audio/se", {".wav"});
            for (std::string& p : assetsIn("audio/bgm", {".wav"})) all.push_back(std::move(p));
            return all;
        },
        [](const std::string& path) { eng::audio::loadClip(path); }));
    eng::scenes::addPreparation(kMainSceneName, loadEach([] { return assetsIn("ui", {".svg", ".png"}); },
                                                         [](const std::string& path) { eng::ui::loadSprite(path); }));
}

}  // namespace cubemerge
