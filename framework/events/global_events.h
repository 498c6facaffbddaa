// Names of the events the game raises and hears. Raisers and listeners meet
// only through these strings, letter for letter.
#pragma once

#include <string_view>

namespace VornEvents {

struct GlobalEvents {
    static constexpr std::string_view PLAYER_TOUCHUP = "PLAYER_TOUCHUP";  // ()
    static constexpr std::string_view NEWBLOCKSHOW = "newblockshow";      // (PoolType)
    static constexpr std::string_view NEWBLOCKVIDEO = "VIDEOBLAOCK";      // (eng::Vec3)
    static constexpr std::string_view BLACKBOOMTOUCH = "Boooooooom";      // (eng::Vec3, bool)
    static constexpr std::string_view BLOCKCOMBO = "Blockcombo";          // (eng::Vec3, int)
    static constexpr std::string_view OnFireAnyBlock = "OnFireAnyBlock";  // ()
    static constexpr std::string_view OnGetPieces = "OnGetPieces";        // (int id, int amount)
    static constexpr std::string_view OnWindowOpen = "OnGamePause";       // (window object)
    static constexpr std::string_view OnWindowClose = "OnGameResume";     // (window object)
    // Raised by the first tutorial step to credit green coins: (float amount).
    static constexpr std::string_view GET_COIN = "get-coin";
};

}  // namespace VornEvents
