// Counts the merges ("VIDEOBLAOCK", one per cube a merge creates) and the
// launches ("OnFireAnyBlock") of this run, for the --stats line and the bot's logs.
#pragma once

namespace autoplay {

class PlayStats {
public:
    // Starts listening on the event bus; a second call does nothing.
    static void Install();
    static long long Merges();
    static long long Launches();
};

}  // namespace autoplay
