/*
 * Connects the program to its host system: it hands web addresses to xdg-open and answers for
 * device model, language, frame rate and program folder. Pinned values and the last address share
 * one State behind a mutex, while the frame rate is an atomic of its own and needs no lock. Model
 * and language are looked up alike: a value set from code first, then the environment, then a
 * fixed fallback.
 */
#include "engine/platform/services.h"

#include "engine/base/log.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program. launch() passes it on so that xdg-open runs with
// the same environment as this process.
extern char** environ;

namespace eng::platform {
namespace {

constexpr int kDefaultFrameRate = 60;

// The mutex guards all the other members. An empty optional means the value is not pinned and the
// environment is asked, which differs from pinning an empty string.
struct State {
    std::mutex mutex;
    bool launchEnabled = true;
    std::string lastUrl;
    std::optional<std::string> deviceModel;
    std::optional<std::string> language;
};

State& state() {
    static State s;
    return s;
}

std::atomic<int>& frameRate() {
    static std::atomic<int> fps{kDefaultFrameRate};
    return fps;
}

// Only s is lowered, so prefix must be given in lower case. The cast matters because tolower() is
// undefined for negative char values.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Empty text gives false, which is how a locale such as "_US", with no language part, ends up as
// "en".
bool allAlpha(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

bool launch(const std::string& url) {
    // xdg-open itself, found on PATH, with the address as its one argument: no
    // shell ever reads it. It is reaped by a thread of its own, so nothing waits
    // for the browser and no zombie is left.
    std::string program = "xdg-open";
    // The list takes non-const pointers and must end with a null one. Both strings outlive the
    // spawn call.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so err is tested and not errno.
    if (int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); err != 0) {
        log::warnf("platform", "cannot start xdg-open for {}: {}", url, err == ENOENT ? "not found" : std::strerror(err));
        return false;
    }
    // The lambda copies pid and url because it outlives this call.
    std::thread([pid, url] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Death by a signal counts as failure too, not just a non-zero exit code.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            log::warnf("platform", "xdg-open failed for {}", url);
    }).detach();
    return true;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    size_t schemeEnd = 0;
    if (startsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else if (startsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else
        return false;
    if (url.size() == schemeEnd || url[schemeEnd] == '/' || url[schemeEnd] == '?' || url[schemeEnd] == '#')
        return false;  // no host
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so an address may hold raw UTF-8.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log::warnf("platform", "refused to open '{}': only http and https addresses are opened", url);
        return false;
    }
    bool enabled = false;
    {
        // The block ends the lock before launch(), so starting a process holds up no other caller.
        // The address is recorded even if launching is off or then fails.
        State& s = state();
        std::lock_guard lock(s.mutex);
        s.lastUrl = std::string(url);
        enabled = s.launchEnabled;
    }
    if (!enabled) {
        log::infof("platform", "would open {}", url);
        return true;
    }
    return launch(std::string(url));
}

void setUrlLaunchEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().launchEnabled = enabled;
}

bool urlLaunchEnabled() {
    std::lock_guard lock(state().mutex);
    return state().launchEnabled;
}

std::string lastOpenedUrl() {
    std::lock_guard lock(state().mutex);
    return state().lastUrl;
}

std::string deviceModel() {
    {
        std::lock_guard lock(state().mutex);
        if (state().deviceModel) return *state().deviceModel;
    }
    // A variable set to empty text counts as unset.
    if (const char* env = std::getenv("CUBEMERGE_DEVICE_MODEL"); env && *env) return env;
    return "Desktop";
}

void setDeviceModel(std::optional<std::string> model) {
    std::lock_guard lock(state().mutex);
    state().deviceModel = std::move(model);
}

// "zh_TW.UTF-8" is cut to "zh_TW", splits into "zh" and region "TW", and gives "zh-Hant".
std::string languageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    const size_t cut = locale.find_first_of("_-");
    const std::string lang = lower(locale.substr(0, cut));
    if (!allAlpha(lang) || lang.size() > 3) return "en";
    std::string region;
    std::string script;
    if (cut != std::string_view::npos) {
        std::string_view rest = locale.substr(cut + 1);
        while (!rest.empty()) {
            const size_t next = rest.find_first_of("_-");
            // Four letters are taken as a script and put in the form "Hant"; any other non-empty
            // part is a region, the last one winning. "zh_hant_HK" yields script "Hant" and region
            // "HK".
            std::string_view part = rest.substr(0, next);
            if (part.size() == 4 && allAlpha(part))
                script = upper(part.substr(0, 1)) + lower(part.substr(1));
            else if (!part.empty())
                region = upper(part);
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        }
    }
    if (lang == "zh") {
        // A script outranks the region: "zh_Hans_HK" is "zh-Hans" although HK alone would give
        // "zh-Hant".
        if (script == "Hans" || script == "Hant") return "zh-" + script;
        if (region == "CN" || region == "SG") return "zh-Hans";
        if (region == "TW" || region == "HK" || region == "MO") return "zh-Hant";
        return "zh";
    }
    // Portuguese is the language whose regional forms apps commonly tell apart.
    if (lang == "pt" && (region == "BR" || region == "PT")) return "pt-" + region;
    // Other languages lose their region: "fr_CA" gives "fr".
    return lang;
}

std::string systemLanguage() {
    {
        std::lock_guard lock(state().mutex);
        if (state().language) return *state().language;
    }
    // The first non-empty variable decides, even if it names the C locale: LC_ALL=C gives "en"
    // whatever LANG says.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(var); value && *value) return languageFromLocale(value);
    }
    return "en";
}

void setSystemLanguage(std::optional<std::string> tag) {
    std::lock_guard lock(state().mutex);
    state().language = std::move(tag);
}

int targetFrameRate() { return frameRate().load(); }

// The stored rate is therefore always at least 1.
void setTargetFrameRate(int fps) { frameRate().store(fps > 0 ? fps : kDefaultFrameRate); }

std::filesystem::path executableDir() {
    std::error_code ec;
    // On Linux this link names the running binary. If it cannot be read, the working directory
    // stands in, or an empty path if that fails too.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

}  // namespace eng::platform
