// Scenes are registered builders. Loading one destroys the current scene's
// objects (persistent objects stay), then builds the new scene; every creation
// and activation call of the new scene runs before any onStart.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {

// Progress of a background load. The scene is built once activation is allowed
// and progress has reached 0.9; isDone is set on the frame it is switched in.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
};

namespace scenes {
void add(const std::string& name, std::function<void()> build);
bool has(const std::string& name);
// Loads now when called outside a frame; inside a frame the switch happens at
// the end of that frame. Returns false for an unknown scene.
bool load(const std::string& name);
// Loads over several frames: progress climbs to 0.9, then waits for activation.
std::shared_ptr<SceneLoad> loadAsync(const std::string& name);
const std::string& current();
// Installs the per-frame driver (called by the app; tests may call it too).
void install();
void clear();
}  // namespace scenes

}  // namespace eng
