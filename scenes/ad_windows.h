// Templates of the advertising windows: the full-screen advert overlay
// ("ui/UIAdOverlay") and the loading blocker ("ui/UILoadingBlocker").
#pragma once

namespace cubemerge {

void RegisterAdWindows();

}  // namespace cubemerge
