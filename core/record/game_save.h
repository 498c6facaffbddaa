// The player's one persistent record. It lives in memory as GameSave::Data(), is
// written as JSON text under the preference key "gameGameSave+SaveData" by Save(),
// and read back once at start by Load().
//
// The stored text is outside input (a player can edit the file), so Load() repairs
// what it reads before anyone uses it, and keeps any text it could not take as it was
// under "<key>.corrupt" and in a file beside the store, so progress can be recovered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/datetime.h"
#include "engine/platform/json_record.h"
#include "framework/singletons/singleton.h"

class GameSave : public VornUtils::Singleton<GameSave> {
public:
    // The text every date-time field starts with; it also stands for "long ago".
    static constexpr const char* kDefaultTime = "2021 / 9 / 5 20:38:16";
    static constexpr const char* kKeyPrefix = "game";

    // Field order is the key order of the stored text.
    struct SaveData {
        static constexpr const char* FullTypeName = "GameSave+SaveData";
        static constexpr std::size_t kPrizeCount = 9;
        static constexpr std::size_t kClaimSlots = 6;
        static constexpr std::size_t kTaskCount = 11;

        int Level = 4;
        float Coin = 0.0f;
        float USDCoin = 0.0f;
        int CoreLevel = 1;
        int WinGameCount = 0;
        int BestCore = 0;
        int NowCore = 0;
        int TargetCore = 0;
        bool IsDonePayPalAccount = false;
        std::string fistName;
        std::string lastName;
        std::string emailStr;
        std::vector<int> prizeChipNum = std::vector<int>(kPrizeCount, 0);
        int signDays = 0;
        std::string lastGetChipTime = kDefaultTime;
        std::string lastSignDate = kDefaultTime;
        std::vector<int> IsGetChipAryy = std::vector<int>(kClaimSlots, 0);
        std::vector<bool> taskRecordArry = std::vector<bool>(kTaskCount, false);
        int HummerNub = 1;
        int BoomNub = 1;
        bool isFull = false;
        bool completTutorial = false;
        // The level-complete reward of the level just won is not paid yet: set in
        // the win's own save, cleared in the claim's, so a quit in between offers
        // it again at the next start. Records from before it read as owing nothing.
        bool owedLevelReward = false;
    };

    // What _Load found under its key.
    struct LoadResult {
        bool found = false;   // the key held a non-empty text
        bool parsed = false;  // the text was a JSON object and replaced the record
        std::string text;     // the stored text as read
        std::vector<std::string> problems;  // parse error, wrong-typed fields
    };

    GameSave() = default;

    // The live record; callers change its fields in place and then Save().
    static SaveData& Data();
    // Stores the whole record, then applies the fullness rule (so a flag it sets is
    // stored by the next save).
    static void Save();
    // Reads the stored record, if any, into the live one (see the file comment).
    static void Load();
    // Deletes every key of the preference store, not only the record.
    static void Init();

    // Milliseconds from 1970-01-01 00:00 to now, both on the local clock.
    static std::int64_t GetTimeStamp();
    static std::int64_t GetTimeStampOffsetNow(std::int64_t timeStamp);

    // The preference key of a record type: prefix + the type's full name.
    template <class T>
    static std::string KeyOf(std::string_view prefix) {
        return std::string(prefix) + T::FullTypeName;
    }
    template <class T>
    static void _Save(std::string_view prefix, const T& record);
    // Replaces record with the stored one when the stored text yields a record.
    template <class T>
    static LoadResult _Load(std::string_view prefix, T& record);

    // A date-time text of the record as local time; text that does not parse reads as
    // long ago (1970-01-01 00:00:00).
    static eng::DateTime ReadTime(std::string_view text);
    // Now as a date-time text ("2021 / 9 / 5 20:38:16" form, the same on every locale).
    static std::string NowText();

    SaveData _save;

    // The record in text, read as _Load reads the stored one (record replaced only when
    // the text yields one); repairs are left to the caller.
    template <class T>
    static LoadResult ParseRecord(std::string text, T& record);

private:
    static void KeepAside(const std::string& key, const std::string& text, const std::vector<std::string>& problems);
};

CM_RECORD(GameSave::SaveData, Level, Coin, USDCoin, CoreLevel, WinGameCount, BestCore, NowCore, TargetCore,
          IsDonePayPalAccount, fistName, lastName, emailStr, prizeChipNum, signDays, lastGetChipTime, lastSignDate,
          IsGetChipAryy, taskRecordArry, HummerNub, BoomNub, isFull, completTutorial, owedLevelReward)

// Brings a record read from outside into the shapes and ranges the game indexes with:
// array lengths 9 / 6 / 11, no negative counts, finite non-negative balances, `Level`
// inside LevelRange, readable date-times. Returns one line per repair made.
std::vector<std::string> RepairSaveData(GameSave::SaveData& data);

// ---- templates ----

namespace GameSaveStore {
// The preference store's text under key; found is false for a missing key, a value of
// another type is returned as its text (and counts as found).
std::string Read(const std::string& key, bool& found);
// Replaces the text under key and hands the store to its writer (no flush is waited for).
void Write(const std::string& key, const std::string& text);
}  // namespace GameSaveStore

template <class T>
void GameSave::_Save(std::string_view prefix, const T& record) {
    GameSaveStore::Write(KeyOf<T>(prefix), eng::json::toText(record));
}

template <class T>
GameSave::LoadResult GameSave::ParseRecord(std::string text, T& record) {
    LoadResult r;
    r.text = std::move(text);
    // Blank text is "nothing stored", as after a cleared store.
    if (r.text.find_first_not_of(" \t\r\n") == std::string::npos) return r;
    r.found = true;
    T loaded{};
    eng::json::Result parsed = eng::json::fromText(r.text, loaded);
    if (!parsed) {
        r.problems.push_back("unreadable as it is: " + parsed.error);
        // One unreadable field (a number beyond range, a bad UTF-8 byte, nesting too
        // deep) spoils the whole parse; field by field the rest can still be used.
        std::string error;
        std::vector<eng::json::BadMember> bad;
        std::optional<eng::json::Value> object = eng::json::parseObjectByMember(r.text, error, bad);
        if (!object) return r;
        for (const eng::json::BadMember& m : bad)
            r.problems.push_back("field '" + m.name + "' " +
                                 (m.kept ? "had " + m.reason : "unreadable (" + m.reason + "), kept its default"));
        loaded = T{};
        parsed = eng::json::fromValue(*object, loaded);
        if (!parsed) return r;
    }
    for (std::string& w : parsed.warnings) r.problems.push_back(std::move(w));
    r.parsed = true;
    record = std::move(loaded);
    return r;
}

template <class T>
GameSave::LoadResult GameSave::_Load(std::string_view prefix, T& record) {
    bool found = false;
    std::string text = GameSaveStore::Read(KeyOf<T>(prefix), found);
    if (!found) return {};
    return ParseRecord(std::move(text), record);
}
