// System services: opening a web address, the device model, the system language and
// the application's target frame rate.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::platform {

// Opens an http or https address with xdg-open from PATH (argument vector, no shell);
// it runs on its own and a failure it reports later is logged. Other schemes and
// malformed addresses are refused with a warning. True when launched (or, with
// launching off, recorded); false when refused or xdg-open could not be started.
bool openUrl(std::string_view url);
// Whether openUrl may start a program; off in tests and headless runs (it still records).
void setUrlLaunchEnabled(bool enabled);
bool urlLaunchEnabled();
// The last address openUrl accepted, empty if none.
std::string lastOpenedUrl();
// http(s)://host... with no spaces or control characters.
bool isOpenableUrl(std::string_view url);

// Device model text: the setter's value, else $CUBEMERGE_DEVICE_MODEL, else "Desktop".
std::string deviceModel();
void setDeviceModel(std::optional<std::string> model);

// The system's language as a language tag ("en", "fr", "zh-Hans", "zh-Hant", "pt-BR"),
// from LC_ALL, LC_MESSAGES or LANG; "en" for the C locale or when none is set.
std::string systemLanguage();
// Pins systemLanguage() (tests, --lang); nullopt reads the locale again.
void setSystemLanguage(std::optional<std::string> tag);
// The tag of a POSIX locale name such as "zh_TW.UTF-8" or "pt_BR@euro".
std::string languageFromLocale(std::string_view locale);

// Frames per second the main loop aims for; 60 by default. Zero or less restores 60.
int targetFrameRate();
void setTargetFrameRate(int fps);

// The folder holding the running executable (for "<exe dir>/assets").
std::filesystem::path executableDir();

}  // namespace eng::platform
