// Hands the window manager what only the interface toolkit knows: how a
// window's rectangle is stretched over the surface it is copied under, and
// where a screen point meets the surface's rectangle. The game setup installs
// them once, before any scene is built.
#pragma once

namespace cubemerge {

void InstallWindowSurfaceHooks();

}  // namespace cubemerge
