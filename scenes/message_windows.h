// Templates of the message widgets: the toast window "ui/UIPopMessage" and the
// winners ticker strip "ui/UIRollMessage" that later windows place.
#pragma once

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace cubemerge {

inline constexpr const char* kRollMessagePath = "ui/UIRollMessage";

void RegisterMessageWindows();

}  // namespace cubemerge
