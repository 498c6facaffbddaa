/*
 * Lists the fuzz targets by name for a runner and sends failed checks to one replaceable handler.
 * A check that fails reaches fail(), which calls whatever handler is installed at that moment;
 * until one is set, that prints the failure and aborts. Setup turns off console logging for the
 * runs.
 */
#include <cstdio>
#include <cstdlib>

#include "engine/base/log.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {
namespace {

void abortOnFailure(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

FailureHandler handler = abortOnFailure;

constexpr NamedTarget kTargets[] = {
    {"command_line", commandLine}, {"prefs_json", prefsJson},     {"save_record", saveRecord},
    {"csv_table", csvTable},       {"input_script", inputScript}, {"wav_clip", wavClip},
    {"picture", picture},          {"settings", settings},        {"remote_values", remoteValues},
    {"ad_script", adScript},       {"i18n_tables", i18nTables},   {"analytics_line", analyticsLine},
    {"email_address", emailAddress},
    {"clock_start", clockStart},
};

}  // namespace

// Null puts the aborting default back, so the handler is never empty and fail() can call it
// unchecked.
void setFailureHandler(FailureHandler h) { handler = h ? h : abortOnFailure; }

// Returns if an installed handler returns; the default one does not.
void fail(const char* what, const char* file, int line) { handler(what, file, line); }

std::span<const NamedTarget> allTargets() { return kTargets; }

void setUp() {
    // Bad input is logged on every run; printing it would be most of the work.
    eng::log::setConsoleEnabled(false);
}

}  // namespace cmfuzz
