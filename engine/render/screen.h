// The game's screen: the area the cameras draw into, in pixels. Windowed, it is
// the letterboxed picture inside the window (drawable pixels, so high-DPI
// screens draw sharp); headless, the size given on the command line.
#pragma once

namespace eng {

// Where a screen of the given proportion (width / height) sits in a
// framebuffer: the largest such rectangle, centred.
struct ScreenRect {
    int x = 0, y = 0, width = 1, height = 1;
};
ScreenRect fitLetterbox(int framebufferWidth, int framebufferHeight, float aspect);

class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
    // Drawable pixels per window point (1 unless the display is high-DPI).
    static float dpiScale();
    static void setDpiScale(float scale);
};

}  // namespace eng
