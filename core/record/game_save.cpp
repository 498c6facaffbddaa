#include "core/record/game_save.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <limits>

#include "core/tables/prize_catalogue.h"
#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/prefs.h"

namespace {

constexpr const char* kLogContext = "GameSave";

std::string joinProblems(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) {
        if (!out.empty()) out += "; ";
        out += p;
    }
    return out;
}

// A file name beside the store that no earlier copy uses.
std::filesystem::path asideFile(const std::filesystem::path& dir, const std::string& key) {
    const eng::DateTime t = eng::DateTime::now();
    const std::string stem = fmt::format("{}.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", key, t.year, t.month, t.day,
                                         t.hour, t.minute, t.second);
    std::filesystem::path p = dir / (stem + ".txt");
    for (int n = 2; std::filesystem::exists(p); ++n) p = dir / fmt::format("{}-{}.txt", stem, n);
    return p;
}

}  // namespace

namespace GameSaveStore {

std::string Read(const std::string& key, bool& found) {
    eng::Prefs& prefs = eng::Prefs::shared();
    found = prefs.hasKey(key);
    if (!found) return {};
    static const std::string kNotText = "\x01not-a-string";
    std::string text = prefs.getString(key, kNotText);
    if (text != kNotText) return text;
    // Stored as a number (an edited store): hand back its text so it is reported and kept.
    constexpr int kNoInt = std::numeric_limits<int>::min();
    const int asInt = prefs.getInt(key, kNoInt);
    if (asInt != kNoInt) return std::to_string(asInt);
    return fmt::format("{}", prefs.getFloat(key, std::nanf("")));
}

void Write(const std::string& key, const std::string& text) {
    eng::Prefs& prefs = eng::Prefs::shared();
    prefs.setString(key, text);
    // Hand the store to its writer thread now: a crash must not cost the progress
    // since the last pause or quit. This does not wait for the disk.
    prefs.save();
}

}  // namespace GameSaveStore

GameSave::SaveData& GameSave::Data() { return Instance()._save; }

void GameSave::Save() {
    SaveData& d = Data();
    _Save(kKeyPrefix, d);
    // Fullness rule, after the write: a flag set here is stored by the next save.
    const auto& limits = PrizeCatalogue::kChipsNeeded;
    if (d.prizeChipNum.size() > 0 && d.prizeChipNum[0] >= limits[0] - 1) d.isFull = true;
    if (d.prizeChipNum.size() > 1 && d.prizeChipNum[1] >= limits[1] - 2) d.isFull = true;
}

void GameSave::Load() {
    SaveData& live = Data();
    LoadResult r = _Load(kKeyPrefix, live);
    if (!r.found) return;
    if (!r.parsed) {
        eng::log::errorf(kLogContext, "the stored record is unreadable ({}); playing on the default record",
                         joinProblems(r.problems));
    }
    for (std::string& fix : RepairSaveData(live)) {
        eng::log::warn(kLogContext, "stored record repaired: " + fix);
        r.problems.push_back(std::move(fix));
    }
    if (!r.problems.empty()) KeepAside(KeyOf<SaveData>(kKeyPrefix), r.text, r.problems);
}

void GameSave::KeepAside(const std::string& key, const std::string& text, const std::vector<std::string>& problems) {
    eng::Prefs& prefs = eng::Prefs::shared();
    const std::string asideKey = key + ".corrupt";
    // The same text is still stored when the game is quit before its next save; one copy is enough.
    if (prefs.hasKey(asideKey) && prefs.getString(asideKey) == text) {
        eng::log::infof(kLogContext, "the stored record's original text is already kept under \"{}\"", asideKey);
        return;
    }
    prefs.setString(asideKey, text);
    prefs.save();

    const std::filesystem::path file = asideFile(prefs.path().parent_path(), key);
    std::string error;
    if (eng::platform::writeFileAtomically(file, text, error)) {
        eng::log::errorf(kLogContext, "the stored record needed changes ({}); its original text is kept under \"{}\" and in {}",
                         joinProblems(problems), asideKey, file.string());
    } else {
        eng::log::errorf(kLogContext, "the stored record needed changes ({}); its original text is kept under \"{}\" (file copy failed: {})",
                         joinProblems(problems), asideKey, error);
    }
}

void GameSave::Init() {
    eng::Prefs& prefs = eng::Prefs::shared();
    prefs.deleteAll();
    prefs.save();
}

std::int64_t GameSave::GetTimeStamp() { return eng::platform::localTimeStampMs(); }

std::int64_t GameSave::GetTimeStampOffsetNow(std::int64_t timeStamp) { return GetTimeStamp() - timeStamp; }

eng::DateTime GameSave::ReadTime(std::string_view text) {
    if (auto t = eng::DateTime::parse(text)) return *t;
    return eng::DateTime{};
}

std::string GameSave::NowText() { return eng::DateTime::now().toText(); }
