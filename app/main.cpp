// Entry point: parses the command line, installs the window platform and
// starts the first scene.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/reset.h"
#include "engine/input/script.h"
#include "engine/scene/scene_manager.h"
#if CM_HAVE_WINDOW
#include "engine/app/window_presenter.h"
#endif
#if CM_HAVE_SCENES
#include "scenes/game_setup.h"
#endif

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
    eng::Application& app = eng::Application::get();
#if CM_HAVE_WINDOW
    eng::installWindowPlatform(app);
#endif
    if (!parsed.options.script.empty()) {
        eng::input::ScriptParse script = eng::input::loadScript(parsed.options.script);
        if (!script.ok()) {
            std::fputs(script.errorText(parsed.options.script).c_str(), stderr);
            return 2;
        }
    }
#if CM_HAVE_SCENES
    const int status = app.run(parsed.options, cubemerge::setupGame(parsed.options));
#else
    eng::scenes::add("Empty", [] {});
    const int status = app.run(parsed.options, "Empty");
#endif
    // Objects, sequences and systems go without callbacks, so nothing the game
    // left running (an endless sequence, say) outlives the process's own state.
    eng::resetAll();
    return status;
}
