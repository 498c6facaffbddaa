/*
 * Keeps a shared list of names that is emptied as a whole at the end of the frame. Setting a name
 * also requests the clearing sequence, and a pending flag holds that to one sequence at a time.
 * When the sequence has emptied the list it lowers the flag, so a later set can start another.
 */
#include "framework/behaviours/auto_trigger.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"

namespace VornUtils {

namespace {
// Runs the clearing when the host object has no component of its own.
struct AutoTriggerHost : eng::Component {};

// Both pointers are taken by value, so the suspended sequence owns a share of the list and flag.
eng::Sequence clearAtEndOfFrame(std::shared_ptr<std::vector<std::string>> names, std::shared_ptr<bool> pending) {
    co_await eng::endOfFrame();
    names->clear();
    *pending = false;
}
}  // namespace

AutoTrigger::AutoTrigger(eng::GameObject* host) {
    if (!host) {
        eng::log::error("AutoTrigger", "no scene object to run the clearing on; names will not clear");
        return;
    }
    if (!host->components().empty())
        mono = host->components().front().get();
    else
        mono = host->addComponent<AutoTriggerHost>();
}

void AutoTrigger::scheduleClear() {
    if (*clearPending_ || !mono) return;
    *clearPending_ = true;
    // If the sequence does not start, the flag is lowered again; left up, it would block all later
    // attempts.
    if (!eng::startSequence(mono.get(), clearAtEndOfFrame(_boolCaches, clearPending_))) *clearPending_ = false;
}

void AutoTrigger::SetTrigger(std::string_view name) {
    if (std::find(_boolCaches->begin(), _boolCaches->end(), name) == _boolCaches->end())
        _boolCaches->emplace_back(name);
    // Also runs for a name already present, because an earlier attempt to start the clearing may
    // have failed.
    scheduleClear();
}

bool AutoTrigger::GetTrigger(std::string_view name) const {
    return std::find(_boolCaches->begin(), _boolCaches->end(), name) != _boolCaches->end();
}

}  // namespace VornUtils
