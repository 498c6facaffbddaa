/*
 * Turns the command line into an AppOptions, stopping at the first argument it cannot accept with
 * a message that names the problem. One loop walks the arguments; an option that takes a value
 * pulls in the next argument through a local lambda, and strict helpers check numbers and language
 * codes. The rule that spans two options is checked after the loop, when both values are known.
 */
#include "engine/app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include "engine/base/text_excerpt.h"

namespace eng {
namespace {

// Accepts the text only if strtod consumes all of it: "2.5" passes, "2.5s" stops at the s and
// fails. The finite check also refuses "inf", "nan" and overflow such as "1e999". out may be
// overwritten even when the result is false.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars skips no leading space, takes no '+', and reports a value too large for T as an error
// instead of wrapping. It refuses a minus sign for unsigned T, which keeps --seed non-negative.
template <class T>
bool parseInt(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// ISO 639-1 languages: what a device can be set to.
constexpr std::string_view kLanguages[] = {
    "aa", "ab", "ae", "af", "ak", "am", "an", "ar", "as", "av", "ay", "az", "ba", "be", "bg", "bi", "bm", "bn",
    "bo", "br", "bs", "ca", "ce", "ch", "co", "cr", "cs", "cu", "cv", "cy", "da", "de", "dv", "dz", "ee", "el",
    "en", "eo", "es", "et", "eu", "fa", "ff", "fi", "fj", "fo", "fr", "fy", "ga", "gd", "gl", "gn", "gu", "gv",
    "ha", "he", "hi", "ho", "hr", "ht", "hu", "hy", "hz", "ia", "id", "ie", "ig", "ii", "ik", "io", "is", "it",
    "iu", "ja", "jv", "ka", "kg", "ki", "kj", "kk", "kl", "km", "kn", "ko", "kr", "ks", "ku", "kv", "kw", "ky",
    "la", "lb", "lg", "li", "ln", "lo", "lt", "lu", "lv", "mg", "mh", "mi", "mk", "ml", "mn", "mr", "ms", "mt",
    "my", "na", "nb", "nd", "ne", "ng", "nl", "nn", "no", "nr", "nv", "ny", "oc", "oj", "om", "or", "os", "pa",
    "pi", "pl", "ps", "pt", "qu", "rm", "rn", "ro", "ru", "rw", "sa", "sc", "sd", "se", "sg", "si", "sk", "sl",
    "sm", "sn", "so", "sq", "sr", "ss", "st", "su", "sv", "sw", "ta", "te", "tg", "th", "ti", "tk", "tl", "tn",
    "to", "tr", "ts", "tt", "tw", "ty", "ug", "uk", "ur", "uz", "ve", "vi", "vo", "wa", "wo", "xh", "yi", "yo",
    "za", "zh", "zu"};

// "th", "zh-Hant", "pt_BR": a known language, then letters or digits after '-' or '_'.
bool isLanguageCode(const std::string& code) {
    // For "zh-Hant" cut is 2, leaving "zh" to look up and "Hant" as the rest. Without a separator
    // cut is npos and substr takes the whole code. The lookup uses a lowercase copy, so "PT_br"
    // passes too.
    const size_t cut = code.find_first_of("-_");
    std::string lang = code.substr(0, cut);
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(std::begin(kLanguages), std::end(kLanguages), lang) == std::end(kLanguages)) return false;
    if (cut == std::string::npos) return true;
    const std::string rest = code.substr(cut + 1);
    if (rest.empty() || rest.size() > 16) return false;
    for (char c : rest)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return rest.back() != '-' && rest.back() != '_';
}

}  // namespace

std::string usageText() {
    return "usage: cubemerge [--headless] [--seconds S | --frames N] [--seed N] [--autoplay]\n"
           "                 [--data-dir DIR] [--screenshot PATH] [--script FILE] [--stats]\n"
           "                 [--size WxH] [--lang CODE] [--set KEY=VALUE]... [--real-audio] [--fps]\n"
           "  --fps  shows the frame-rate counter (top-left) on any run\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    // Returns a copy of r in which options read before the bad argument stay filled in, so ok has
    // to be tested before they are used.
    auto fail = [&](std::string msg) {
        r.ok = false;
        r.message = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. An argument that begins with "--" is not taken: "--lang --stats" fails as a
        // missing value. A single dash is taken, so "--seconds -1" reaches the sign check.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--real-audio") {
            o.realAudio = true;
        } else if (a == "--fps") {
            o.fps = true;
        } else if (a == "--help" || a == "-h") {
            r.help = true;
        } else if (a == "--seconds") {
            if (!value(v) || !parseDouble(v, o.seconds) || o.seconds < 0)
                return fail("--seconds needs a non-negative number of seconds");
        } else if (a == "--frames") {
            if (!value(v) || !parseInt(v, o.frames) || o.frames < 0)
                return fail("--frames needs a non-negative whole number");
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !parseInt(v, s)) return fail("--seed needs a non-negative whole number");
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a directory");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file path");
        } else if (a == "--script") {
            if (!value(o.script) || o.script.empty()) return fail("--script needs a file path");
        } else if (a == "--set") {
            // The search for '=' comes first, so front() is not called on an empty string. The
            // value part may be empty or hold further '=' signs.
            if (!value(v) || v.find('=') == std::string::npos || v.front() == '=')
                return fail("--set needs KEY=VALUE");
            o.sets.push_back(v);
        } else if (a == "--lang") {
            if (!value(o.lang) || o.lang.empty()) return fail("--lang needs a language code");
            if (!isLanguageCode(o.lang))
                return fail("--lang '" + excerpt(o.lang) + "' is not a language code (for example en, fr, th, zh, zh-Hant)");
        } else if (a == "--size") {
            size_t x = std::string::npos;
            if (value(v)) x = v.find('x');
            int w = 0, h = 0;
            // The npos test must stay first, since x + 1 would otherwise wrap to 0. "540x960"
            // splits at x = 3 into 540 and 960.
            if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 16384 || h > 16384)
                return fail("--size needs WIDTHxHEIGHT, for example 540x960");
            o.width = w;
            o.height = h;
        } else {
            // An argument can be any length: the message quotes its start only.
            return fail("unknown argument '" + excerpt(a) + "'");
        }
    }
    // Both start at -1, meaning not given, so 0 counts as given: "--seconds 0 --frames 5" is
    // refused.
    if (o.seconds >= 0 && o.frames >= 0) return fail("--seconds and --frames cannot be combined");
    return r;
}

}  // namespace eng
