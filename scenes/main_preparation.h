// What loading "Main" reads before the scene is built: its tables and
// configuration, its clips and its interface pictures, into the caches the
// scene's build then finds them in. Each step works for a few milliseconds a
// frame, so the loading screen keeps its pace while they run.
#pragma once

namespace cubemerge {

// Adds the steps to "Main"'s preparation (called by RegisterMainScene).
void RegisterMainPreparation();

}  // namespace cubemerge
