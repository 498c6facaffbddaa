// What the scene renderer hands a backend: one pass per camera with its sorted
// draw list. The null backend ignores them (headless runs); the OpenGL backend
// draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace eng::render {

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model;
    int submesh = 0;
    int slot = 0;          // material slot; overlays (slot > 0) draw over the body
    float distance = 0;    // from the camera, for back-to-front transparency
    bool transparent = false;
    uint64_t key = 0;      // sort key of opaque items
    bool scissored = false;  // drawn only inside scissor (pass viewport pixels)
    ScissorRect scissor;
};

struct Lighting {
    Vec3 direction{0.3f, -1.0f, 0.5f};  // the way light travels
    Color color = Color::white();
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
};

struct Pass {
    Mat4 view, projection;
    Vec3 cameraPosition;
    int x = 0, y = 0, width = 1, height = 1;  // pixels of the target
    bool clearColor = true, clearDepth = true;
    Color background;
    RenderTexture* target = nullptr;  // null: the screen
};

struct FrameCounters {
    int passes = 0, drawCalls = 0, programChanges = 0, textureChanges = 0, meshUploads = 0, textureUploads = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    virtual bool drawsPixels() const = 0;
    // Starts a frame drawn into a screen of the given size; bars around it are cleared black.
    virtual void beginFrame(int screenWidth, int screenHeight) = 0;
    virtual void drawPass(const Pass& pass, const std::vector<DrawItem>& items, const Lighting& light) = 0;
    virtual void endFrame() = 0;
    // The screen's pixels of the last frame, or a render texture's (rows bottom-up).
    virtual std::shared_ptr<Texture2D> readScreen() = 0;
    virtual std::shared_ptr<Texture2D> readTarget(RenderTexture& target) = 0;
    FrameCounters counters;
};

class NullBackend : public Backend {
public:
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void beginFrame(int, int) override {}
    void drawPass(const Pass&, const std::vector<DrawItem>& items, const Lighting&) override {
        ++counters.passes;
        counters.drawCalls += static_cast<int>(items.size());
    }
    void endFrame() override {}
    std::shared_ptr<Texture2D> readScreen() override { return nullptr; }
    std::shared_ptr<Texture2D> readTarget(RenderTexture&) override { return nullptr; }
};

}  // namespace eng::render
