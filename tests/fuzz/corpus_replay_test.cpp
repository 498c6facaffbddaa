// Runs every fuzz target over its seed corpus in tests/fuzz/corpus/<target>/: the
// seeds and every input that once made a target fail. A crash fails the case; so
// does a target's own check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {
void PrintTo(const NamedTarget& t, std::ostream* os) { *os << t.name; }
}  // namespace cmfuzz

namespace {

namespace fs = std::filesystem;

std::string currentInput;

void reportFailure(const char* what, const char* file, int line) {
    ADD_FAILURE_AT(file, line) << "check '" << what << "' failed on " << currentInput;
}

std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class CorpusReplay : public ::testing::TestWithParam<cmfuzz::NamedTarget> {};

TEST_P(CorpusReplay, EveryKeptInputPassesItsTarget) {
    const cmfuzz::NamedTarget& target = GetParam();
    cmfuzz::setUp();
    cmfuzz::setFailureHandler(reportFailure);
    const fs::path dir = fs::path(CM_SOURCE_DIR) / "tests/fuzz/corpus" / target.name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::vector<fs::path> inputs;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) inputs.push_back(e.path());
    ASSERT_FALSE(inputs.empty()) << "no seeds in " << dir;
    for (const fs::path& p : inputs) {
        currentInput = p.filename().string();
        const std::vector<std::uint8_t> bytes = readBytes(p);
        // A copy in a buffer of its own size, so reads past the input show under ASan.
        std::vector<std::uint8_t> exact(bytes);
        target.run(exact.data(), exact.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(cmfuzz::allTargets().begin(), cmfuzz::allTargets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
