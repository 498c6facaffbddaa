// A small reward window whose every text is localised: the title "Rewards",
// the level line "Level {0}", the coin count caption "Coins", a "Great!"
// banner, the "Collect" button and the toast "You got {0} coins!". Each label
// carries an I18NText on the word-table key written as its text; label boxes
// are sized for the longest of the eleven languages at one line each.
//
// Children of the returned root: "Title", "Level", "Coins", "Great",
// "CollectBtn" (a button, caption child "Text"), "Toast".
#pragma once

#include <string>

namespace eng {
class Transform;
}

namespace cubemerge {

eng::Transform* BuildSampleRewardWindow(eng::Transform* parent, const std::string& level, const std::string& coins);

}  // namespace cubemerge
