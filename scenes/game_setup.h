// Wires the game into the application before it runs: connects the window
// manager to the interface toolkit, registers the scenes, loads the save
// record and creates the localisation at start-up, installs headless pointer
// picking, adds the game's fields to the --stats line and starts the autoplay
// bot (--autoplay). main() calls it once and runs the scene it returns: the
// loading scene, which starts the services and loads "Main".
#pragma once

#include <string>

#include "engine/app/options.h"

namespace cubemerge {

// The name of the scene to run first.
std::string setupGame(const eng::AppOptions& options);

}  // namespace cubemerge
