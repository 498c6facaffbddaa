// Starts the second analytics service at launch. It collects its own automatic
// data and receives no events from game code; the simulated one only logs.
#pragma once

namespace VornNative::Analytics {

class GAManager {
public:
    static void Init();
    static bool IsStarted();
};

}  // namespace VornNative::Analytics
