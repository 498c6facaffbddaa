// The game scene's creation order: the table loader and the arena manager finish
// their creation steps before GameRoot's, which reads their data in its own.
// Call once before the game scene is built.
#pragma once

void RegisterCoreCreationOrder();
