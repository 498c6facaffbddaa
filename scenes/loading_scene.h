// The loading scene "Loading" as data: a background, the game's title, the
// progress bar (uiBar) and the two document buttons (privacyBtn, termsBtn),
// with LoadingUI on the root. The game opens in it; it loads "Main".
#pragma once

namespace cubemerge {

inline constexpr const char* kLoadingSceneName = "Loading";

// Registers "Loading" with the scene manager.
void RegisterLoadingScene();
// Builds the scene into the current runtime (what loading "Loading" runs).
void BuildLoadingScene();

}  // namespace cubemerge
