// Work handed to the main thread. Outside services answer through here: a post
// from any thread runs at the start of a later frame, before input and the
// fixed steps, never inside the call that posted it. Delays count unscaled game
// time, so headless runs repeat frame for frame.
#pragma once

#include <functional>

namespace eng::mainthread {

// Runs fn at the start of the next frame (or the first frame at or after
// `delaySeconds` of unscaled time from now). Safe from any thread.
void post(std::function<void()> fn, double delaySeconds = 0);

// Runs what is due; the runtime calls this at the start of each frame. Work
// posted while draining waits for the next frame.
void drain();

// Number of posts still waiting (tests).
size_t pending();

}  // namespace eng::mainthread
