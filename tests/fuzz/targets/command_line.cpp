/*
 * Splits the input at NUL bytes into arguments, parses them, and checks that a refusal has a
 * message and that accepted options stay in range.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/options.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {

int commandLine(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string_view rest = text(data, size);
    // At most 64 arguments are taken and any input left over is ignored. Empty input still gives
    // one empty argument.
    while (args.size() < 64) {
        const std::size_t nul = rest.find('\0');
        args.emplace_back(rest.substr(0, nul));
        if (nul == std::string_view::npos) break;
        rest.remove_prefix(nul + 1);
    }
    const eng::ParseResult r = eng::parseCommandLine(args);
    // The message goes to a terminal: it quotes at most the start of an argument.
    CM_FUZZ_CHECK(r.message.size() <= 200);
    CM_FUZZ_CHECK(r.ok || !r.message.empty());
    if (r.ok) {
        const eng::AppOptions& o = r.options;
        // At most one of the two may be zero or more.
        CM_FUZZ_CHECK(!(o.seconds >= 0 && o.frames >= 0));
        CM_FUZZ_CHECK(!std::isnan(o.seconds) && std::isfinite(o.seconds));
        CM_FUZZ_CHECK(o.width >= 64 && o.width <= 16384 && o.height >= 64 && o.height <= 16384);
    }
    return 0;
}

}  // namespace cmfuzz
