// The award box window's template, "ui/UIAwardWnd".
#pragma once

namespace cubemerge {

void RegisterAwardWindow();

}  // namespace cubemerge
