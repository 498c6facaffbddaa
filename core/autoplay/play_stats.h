// Counts the merges ("VIDEOBLAOCK", one per cube a merge creates) and the
// launches ("OnFireAnyBlock") of this run, for the --stats line and the bot's
// logs, and watches the run's pace once a frame: the longest game-time gap
// between two launches, the longest such gap in which no window waited for an
// answer (play that has stopped), and the longest time a window waited for its
// answer. The run's start and its present moment count as ends of a gap, so a
// run that stops launching shows it.
#pragma once

namespace autoplay {

class PlayStats {
public:
    // Starts listening on the event bus and watching each frame; a second call does nothing.
    static void Install();
    static long long Merges();
    static long long Launches();
    // Game seconds.
    static double LongestLaunchGap();
    static double LongestIdleGap();
    static double LongestWindowWait();
};

}  // namespace autoplay
