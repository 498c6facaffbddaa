// Entry point: parses the command line and starts the first scene.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/scene/scene_manager.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    eng::ParseResult parsed = eng::parseCommandLine(args);
    if (parsed.help) {
        std::fputs(eng::usageText().c_str(), stdout);
        return 0;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "cubemerge: %s\n%s", parsed.message.c_str(), eng::usageText().c_str());
        return 2;
    }
    // Until the game's scenes are wired in, an empty scene runs.
    eng::scenes::add("Empty", [] {});
    return eng::Application::get().run(parsed.options, "Empty");
}
