#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/json_record.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {
namespace {

// Parser messages reach the log: never an excerpt of the text.
void checkMessage(const std::string& m) {
    CM_FUZZ_CHECK(m.size() <= 200);
    CM_FUZZ_CHECK(m.find("last read") == std::string::npos);
}

}  // namespace

int prefsJson(const std::uint8_t* data, std::size_t size) {
    eng::log::clearCaptured();
    const std::string_view t = text(data, size);
    std::string strictError;
    const std::optional<eng::json::Value> strict = eng::json::parseObject(t, strictError);
    std::string error;
    std::vector<eng::json::BadMember> bad;
    const std::optional<eng::json::Value> byMember = eng::json::parseObjectByMember(t, error, bad);

    if (strict) {
        // Text the strict reader takes is read the same, member by member, with nothing left out.
        CM_FUZZ_CHECK(byMember.has_value());
        CM_FUZZ_CHECK(bad.empty());
        if (byMember) CM_FUZZ_CHECK(*byMember == *strict);
    } else {
        checkMessage(strictError);
    }
    if (!byMember) checkMessage(error);
    for (const eng::json::BadMember& m : bad) {
        CM_FUZZ_CHECK(m.name.size() <= 67);
        for (char c : m.name) CM_FUZZ_CHECK(c >= 0x20 && c < 0x7f);
        checkMessage(m.reason);
    }
    if (byMember) {
        // What was kept is sound JSON: written and read back, it is the same.
        std::string again;
        const std::optional<eng::json::Value> reread = eng::json::parseObject(byMember->dump(), again);
        CM_FUZZ_CHECK(reread.has_value());
        if (reread) CM_FUZZ_CHECK(*reread == *byMember);
    }
    return 0;
}

}  // namespace cmfuzz
