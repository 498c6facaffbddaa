/*
 * Holds the screen size and DPI scale as process-wide state and fits a picture of fixed proportion
 * into a framebuffer.
 */
#include "engine/render/screen.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
int g_width = 540, g_height = 960;
float g_dpi = 1.0f;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::setSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}
float Screen::dpiScale() { return g_dpi; }
void Screen::setDpiScale(float scale) { g_dpi = scale > 0 ? scale : 1.0f; }

}  // namespace eng

namespace eng {

ScreenRect fitLetterbox(int fbW, int fbH, float aspect) {
    fbW = std::max(1, fbW);
    fbH = std::max(1, fbH);
    // Written as a negation so that NaN is caught as well as zero and negatives.
    if (!(aspect > 0)) aspect = 1;
    ScreenRect r;
    r.width = fbW;
    r.height = static_cast<int>(std::lround(static_cast<float>(fbW) / aspect));
    // Full width is too tall, so height decides: 1920x1080 at 0.5625 gives 3413, then 608x1080 at
    // x 656.
    if (r.height > fbH) {
        r.height = fbH;
        r.width = static_cast<int>(std::lround(static_cast<float>(fbH) * aspect));
    }
    r.width = std::clamp(r.width, 1, fbW);
    r.height = std::clamp(r.height, 1, fbH);
    r.x = (fbW - r.width) / 2;
    r.y = (fbH - r.height) / 2;
    return r;
}

}  // namespace eng
