#include "engine/platform/prefs.h"

#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/input_file.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/json_record.h"
#include "engine/platform/json_text.h"

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>

namespace eng {

// Owns the file on disk. Only the newest pending text is kept, so a burst of saves
// while a write (and its fsyncs) is under way costs one more write, not one per save.
class Prefs::Writer {
public:
    explicit Writer(std::filesystem::path path) : path_(std::move(path)), thread_([this] { run(); }) {}

    ~Writer() {
        {
            // Set under the mutex so that run() cannot test its condition, miss the notification
            // and then sleep forever.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();  // run() writes what is pending before it leaves
    }

    void submit(std::string text) {
        std::optional<std::string> replaced;
        {
            std::lock_guard lock(mutex_);
            replaced.swap(pending_);  // freed outside the lock
            pending_ = std::move(text);
            // Counts texts that get replaced before they are written too. If three arrive while
            // the first is being written, handed_ is 4, and the next write moves written_ from 1
            // straight to 4.
            ++handed_;
        }
        wake_.notify_one();
    }

    // Blocks until the newest text has been tried. A failed write also advances written_, so an
    // error ends the wait with false instead of hanging it.
    bool waitIdle() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return written_ == handed_; });
        return !failed_;
    }

    bool failed() const {
        std::lock_guard lock(mutex_);
        return failed_;
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // Pending text is tested before stop_ matters: on shutdown the loop writes what is
            // left, comes round again and returns.
            wake_.wait(lock, [&] { return pending_ || stop_; });
            if (!pending_) return;
            std::string text = std::move(*pending_);
            pending_.reset();
            // Read under the same lock that took the text. A submit during the write then leaves
            // written_ below handed_, and waitIdle() goes on waiting.
            const std::uint64_t generation = handed_;
            // Released for the slow disk work, so submit() does not stall the calling thread.
            lock.unlock();
            std::string error;
            const bool ok = platform::writeFileAtomically(path_, text, error);
            if (!ok) log::errorf("prefs", "saving failed: {}", error);
            lock.lock();
            // Holds the outcome of the latest write alone; a success clears an earlier failure.
            failed_ = !ok;
            written_ = generation;
            done_.notify_all();
        }
    }

    const std::filesystem::path path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<std::string> pending_;
    std::uint64_t handed_ = 0;
    std::uint64_t written_ = 0;
    bool failed_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the state above exists
};

Prefs::Prefs(const std::filesystem::path& dir) : path_(dir / kFileName) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);  // a failure shows up as a logged write error
    load();
    // Created after load(), which deletes leftover temp files and could otherwise remove one this
    // writer is using.
    writer_ = std::make_unique<Writer>(path_);
}

// Waits for the last write here, so the Writer's destructor finds nothing pending and just joins.
// The result is dropped because run() has already logged a failure.
Prefs::~Prefs() { flush(); }

int Prefs::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

// Returns a copy because setString() overwrites the stored string in place, which would change or
// invalidate a view into it.
std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void Prefs::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    markDirty();
}

void Prefs::setFloat(std::string_view key, float value) {
    // The value stays readable until the program ends. appendFloat() writes it as null, and the
    // next load() drops the key with a warning.
    if (!std::isfinite(value))
        log::warnf("prefs", "'{}' set to {}: JSON cannot hold it, it will not survive a restart", key, value);
    values_.insert_or_assign(std::string(key), Value(value));
    markDirty();
}

void Prefs::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Reuses the string's buffer: the game rewrites its ~2 KB record on every save.
        if (std::string* s = std::get_if<std::string>(&it->second))
            s->assign(value);
        else
            it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    markDirty();
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // A missing key leaves dirty_ alone, so deleting it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    markDirty();
}

void Prefs::deleteAll() {
    values_.clear();
    markDirty();
}

void Prefs::save() {
    // A failed write leaves the disk behind memory, so it is retried even without changes.
    if (!dirty_ && !writer_->failed()) return;
    // dirty_ stays set; the values live on in memory for the getters.
    if (readOnly_) return;
    // Written by hand rather than through a document: this runs on the main thread after
    // every merge, and the record text is escaped in one pass without copies.
    std::string text;
    // A guess to avoid regrowth, not a limit. It allows an eighth extra for escapes, 16 for a
    // number and 8 for punctuation: a 10-byte key with a 2000-byte string counts 10 + 2000 + 250 +
    // 8 = 2268.
    size_t estimate = 4;
    for (const auto& [key, value] : values_) {
        const std::string* str = std::get_if<std::string>(&value);
        estimate += key.size() + (str ? str->size() + str->size() / 8 : 16) + 8;
    }
    text.reserve(estimate);
    text.append("{");
    bool first = true;
    for (const auto& [key, value] : values_) {
        text.append(first ? "\n\t" : ",\n\t");
        first = false;
        json::appendString(text, key);
        text.append(": ");
        if (const int* i = std::get_if<int>(&value))
            json::appendInt(text, *i);
        else if (const float* f = std::get_if<float>(&value))
            json::appendFloat(text, *f);
        else
            json::appendString(text, std::get<std::string>(value));
    }
    text.append("\n}\n");
    writer_->submit(std::move(text));
    // Cleared at handover, before the write has finished; if that write fails, failed() makes a
    // later save() go ahead anyway.
    dirty_ = false;
}

bool Prefs::flush() {
    save();
    const bool written = writer_->waitIdle();
    return written && !readOnly_;
}

void Prefs::load() {
    // Temp files of a write that was cut short; ours alone while the store is being opened.
    std::error_code ec;
    const std::string tmpPrefix = std::string(kFileName) + ".tmp-";
    for (const auto& entry : std::filesystem::directory_iterator(path_.parent_path(), ec)) {
        if (entry.path().filename().string().starts_with(tmpPrefix)) std::filesystem::remove(entry.path(), ec);
    }

    // The file is outside input: a FIFO or a device in its place would block the
    // start for good, a huge file would be read whole. Either is kept aside.
    platform::InputFile file = platform::readInputFile(path_, kMaxStoreBytes);
    if (!file) {
        if (file.fault != platform::InputFile::Fault::Missing) setAside(file.reason);
        return;
    }
    std::string text = std::move(file.text);
    std::string error;
    // Member by member: one key whose value cannot be read (a number beyond range, a
    // bad UTF-8 byte, nesting too deep) must not cost the save record in another key.
    std::vector<json::BadMember> bad;
    std::optional<json::Value> doc = json::parseObjectByMember(text, error, bad);
    if (!doc) {
        setAside(error);
        return;
    }
    if (!bad.empty()) keepCopy(text, bad);
    // A store left readable by others (an older game, a copy) is the user's alone from now.
    if (std::string why; !platform::makePrivate(path_, why)) log::warnf("prefs", "{}", why);
    for (const auto& [key, value] : doc->items()) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned() ? std::in_range<int>(value.get<std::uint64_t>())
                                           : std::in_range<int>(value.get<std::int64_t>())) {
                values_.emplace(key, Value(value.get<int>()));
                continue;
            }
        } else if (value.is_number_float()) {
            values_.emplace(key, Value(value.get<float>()));
            continue;
        } else if (value.is_string()) {
            values_.emplace(key, Value(value.get<std::string>()));
            continue;
        }
        log::warnf("prefs", "{}: key '{}' holds a {} that is not an int, float or string; dropped", path_.string(),
                   key, value.type_name());
    }
}

std::filesystem::path Prefs::asidePath() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = path_.string() + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = path_.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    return aside;
}

void Prefs::keepCopy(const std::string& text, const std::vector<json::BadMember>& bad) {
    const std::filesystem::path aside = asidePath();
    // Written afresh rather than copied: the copy holds personal data and is the user's
    // alone, whatever the mode of the file it was read from.
    std::string why;
    const bool copied = platform::writeNewPrivateFile(aside, text, why);
    const std::string kept = copied ? "kept as " + aside.filename().string() : "could not be copied aside (" + why + ")";
    // Rewritten without the bad keys at the next save, so the copy is made once; unless
    // the copy failed: then the file stays as it is until the player's next change.
    if (copied) markDirty();
    for (const json::BadMember& m : bad) {
        if (m.kept)
            log::errorf("prefs", "{}: key '{}' had {}; the file is {}", path_.string(), m.name, m.reason, kept);
        else
            log::errorf("prefs", "{}: key '{}' is unreadable ({}); dropped, the other keys are loaded; the file is {}",
                        path_.string(), m.name, m.reason, kept);
    }
}

void Prefs::setAside(const std::string& reason) {
    const std::filesystem::path aside = asidePath();
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (!ec) {
        if (std::string why; !platform::makePrivate(aside, why)) log::warnf("prefs", "{}", why);
    }
    if (ec) {
        readOnly_ = true;
        log::errorf("prefs", "{} is unreadable ({}) and could not be moved aside ({}); preferences will not be saved",
                    path_.string(), reason, ec.message());
        return;
    }
    log::errorf("prefs", "{} is unreadable ({}); kept as {}, starting with empty preferences", path_.string(), reason,
                aside.filename().string());
}

namespace {

// The mutex guards creating and dropping the store, not the calls made on it.
struct SharedPrefs {
    std::mutex mutex;
    std::unique_ptr<Prefs> prefs;
};

SharedPrefs& sharedPrefs() {
    // The log is constructed first so that it outlives the store's flush at exit.
    (void)log::errorCount();
    static SharedPrefs s;
    return s;
}

}  // namespace

// The reference outlives the lock, so do not keep it across resetShared(), which destroys the
// object behind it.
Prefs& Prefs::shared() {
    SharedPrefs& s = sharedPrefs();
    std::lock_guard lock(s.mutex);
    if (!s.prefs) s.prefs = std::make_unique<Prefs>(platform::dataDir());
    return *s.prefs;
}

void Prefs::resetShared() {
    SharedPrefs& s = sharedPrefs();
    std::lock_guard lock(s.mutex);
    // Flushes while holding the lock: a concurrent shared() waits and then loads the finished
    // file.
    s.prefs.reset();
}

}  // namespace eng
