// The windowed platform: an SDL2 window in portrait with an OpenGL 3.3 core
// context (OpenGL ES 3.0 where that is all there is), vsync and the target
// frame rate, the picture letterboxed in proportion when resized, high-DPI
// drawable pixels, mouse/touch/keys fed to the input layer, text input with an
// input method's composition (its candidate list placed at the caret), the
// system clipboard for text fields, and focus loss or minimising raising the
// application's pause.
#pragma once

#include <memory>

#include "engine/app/application.h"

namespace eng {

std::unique_ptr<Presenter> makeWindowPresenter();

// Everything main() needs for the platform: the window presenter for windowed
// runs, pointer picking through physics, the screen size of headless runs,
// and --screenshot written at exit (offscreen when headless).
void installWindowPlatform(Application& app);

}  // namespace eng
