// Scenes are registered builders. Loading one destroys the current scene's
// objects (persistent objects stay), then builds the new scene; every creation
// and activation call of the new scene runs before any onStart.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {

// Progress of a background load. Its preparation steps run first, one call a
// frame, and carry progress to 0.9; the scene is built once activation is
// allowed and they are done. isDone is set on the frame it is switched in.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
};

// Work a scene's load does before it is built (reading tables, decoding clips
// and pictures into their caches), so the switch frame only builds. Called
// once a frame until it returns true.
using PrepareStep = std::function<bool()>;

namespace scenes {
// Registers (or replaces, with no preparation) a scene's builder.
void add(const std::string& name, std::function<void()> build);
// Appends a step to the scene's preparation; loadAsync runs the steps in order.
void addPreparation(const std::string& name, PrepareStep step);
bool has(const std::string& name);
// Loads now when called outside a frame; inside a frame the switch happens at
// the end of that frame. Returns false for an unknown scene.
bool load(const std::string& name);
// Loads over several frames: the preparation steps run (progress climbs to 0.9
// with the steps done), then it waits for activation. A step that throws is
// logged and counts as done.
std::shared_ptr<SceneLoad> loadAsync(const std::string& name);
const std::string& current();
// Installs the per-frame driver (called by the app; tests may call it too).
void install();
void clear();
}  // namespace scenes

}  // namespace eng
