// A picture in memory (RGBA8, rows bottom-up as OpenGL expects). The GL
// backend uploads it on first use and again whenever its version changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
public:
    Texture2D(int width, int height, std::string name = {});
    virtual ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;
    // Decodes a PNG (or any format stb_image reads); null and a logged warning on failure.
    static std::shared_ptr<Texture2D> fromImage(const std::vector<uint8_t>& fileBytes, std::string name);
    // Loads "path" from the resource store (".png" appended when missing), cached.
    static std::shared_ptr<Texture2D> load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    uint8_t* data() {
        paintIfPending();
        return pixels_.data();
    }
    const uint8_t* data() const {
        paintIfPending();
        return pixels_.data();
    }
    // Marks the pixels changed so the GPU copy is refreshed.
    void apply() {
        ++version_;
        changedAll_ = true;
    }
    // Marks only a rectangle changed (pixels, rows bottom-up): while nothing
    // else changed since the last upload, only it is sent again.
    void applyRegion(int x, int y, int w, int h);
    // For the backend: the union of the rectangles changed since it last
    // took them (true), or false when the whole picture must go.
    bool changedRegion(int& x, int& y, int& w, int& h) const;
    void takeChanges() const {
        changedAll_ = false;
        changed_ = {};
    }
    unsigned version() const {
        paintIfPending();
        return version_;
    }

    // A picture drawn when first used: the painter fills the pixels the first
    // time anything reads or writes them (a draw, getPixel, data()), so a
    // picture that is never shown is never drawn. The pixels start clear.
    // (The pixels themselves are only made then: a new texture is white.)
    using Painter = std::function<void(Texture2D&)>;
    void setPainter(Painter painter);
    // One more painter over what is there (after any still waiting): parts of
    // a shared picture are drawn when the picture is first used.
    void addPainter(Painter painter);
    bool painted() const { return !painter_; }

    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    // The smallest mipmap level a smooth texture is drawn from (0: none, and
    // none are built: a texture redrawn often skips rebuilding them). A
    // texture of packed pictures stops where its gaps stop keeping them apart.
    int maxMipLevel = 1000;
    // Backend handle (0 = not uploaded); owned by the backend.
    mutable unsigned gpuHandle = 0;
    mutable unsigned gpuVersion = 0;
    mutable unsigned gpuOwner = 0;  // which backend instance the handle belongs to
    // Where instanced draws find it: a layer of one of the backend's texture
    // arrays (-1: none), and the version that layer holds.
    mutable int gpuPool = -1, gpuLayer = -1;
    mutable unsigned gpuLayerVersion = 0;

    // Render targets live on the GPU: their pixels here are only a snapshot.
    bool isRenderTarget() const { return renderTarget_; }
    // Set by the backend: frees a texture's GPU objects when it dies.
    using GpuRelease = void (*)(const Texture2D&);
    static void setGpuRelease(GpuRelease fn);

protected:
    bool renderTarget_ = false;

private:
    void paintIfPending() const {
        if (pixels_.empty()) makePixels();
        if (painter_) paintNow();
    }
    void makePixels() const;
    void paintNow() const;

    mutable Painter painter_;
    int width_, height_;
    std::string name_;
    mutable std::vector<uint8_t> pixels_;
    uint8_t startByte_ = 255;  // what new pixels hold
    unsigned version_ = 1;
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    mutable bool changedAll_ = true;
    mutable Box changed_;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace eng
