/*
 * Keeps a picture's RGBA bytes in CPU memory and records which part changed since the backend last
 * took the changes. Storage is made lazily: pixel access first goes through paintIfPending, which
 * allocates and then runs a waiting painter. Writing pixels leaves the version alone, so apply or
 * applyRegion must follow before the GPU copy is refreshed.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace eng {

namespace {
Texture2D::GpuRelease g_release = nullptr;
}

void Texture2D::setGpuRelease(GpuRelease fn) { g_release = fn; }

Texture2D::~Texture2D() {
    if ((gpuHandle || gpuLayer >= 0) && g_release) g_release(*this);
}

Texture2D::Texture2D(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)) {}

void Texture2D::makePixels() const {
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, startByte_);
}

void Texture2D::applyRegion(int x, int y, int w, int h) {
    ++version_;
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    // The far edge comes from the unclamped x, so what hangs off the left is cut away: x -2 and w
    // 5 cover 0 to 3 in a picture 8 wide.
    const int x1 = std::clamp(x + std::max(0, w), 0, width_), y1 = std::clamp(y + std::max(0, h), 0, height_);
    if (x1 <= x0 || y1 <= y0) return;
    // A union with the empty box at 0,0 would stretch the region to that corner, so the first
    // rectangle replaces it.
    if (changed_.empty()) {
        changed_ = {x0, y0, x1, y1};
    } else {
        changed_ = {std::min(changed_.x0, x0), std::min(changed_.y0, y0), std::max(changed_.x1, x1),
                    std::max(changed_.y1, y1)};
    }
}

bool Texture2D::changedRegion(int& x, int& y, int& w, int& h) const {
    if (changedAll_) return false;
    x = changed_.x0;
    y = changed_.y0;
    w = changed_.x1 - changed_.x0;
    h = changed_.y1 - changed_.y0;
    return true;
}

void Texture2D::setPainter(Painter painter) {
    if (pixels_.empty()) startByte_ = 0;
    else std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    painter_ = std::move(painter);
    changedAll_ = true;
}

void Texture2D::addPainter(Painter painter) {
    if (!painter_) {
        painter_ = std::move(painter);
        return;
    }
    painter_ = [first = std::move(painter_), then = std::move(painter)](Texture2D& t) {
        first(t);
        then(t);
    };
}

void Texture2D::paintNow() const {
    // A moved-from std::function has an unspecified value, so the explicit null below is what
    // marks the picture as painted.
    Painter paint = std::move(painter_);
    painter_ = nullptr;  // a painter reading its own picture must not paint again
    paint(const_cast<Texture2D&>(*this));
}

Color Texture2D::getPixel(int x, int y) const {
    paintIfPending();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::setPixel(int x, int y, Color c) {
    paintIfPending();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    p[0] = b(c.r);
    p[1] = b(c.g);
    p[2] = b(c.b);
    p[3] = b(c.a);
}

}  // namespace eng
