// One game per data folder: an exclusive flock(2) on "cubemerge.lock" in the
// folder, held while the holder lives. Two games on one folder would each save
// over the other's record, so the second one must not start. The kernel drops
// the lock when the holding process ends, however it ends, so a lock file left
// by a killed game never blocks the next one.
#pragma once

#include <filesystem>
#include <string>

namespace eng::platform {

class DataLock {
public:
    static constexpr const char* kFileName = "cubemerge.lock";

    enum class Result {
        Held,    // this lock holds the folder now
        Busy,    // another open lock (another game) holds it
        Failed,  // the lock file cannot be opened or locked here; see why
    };

    DataLock() = default;
    ~DataLock() { release(); }
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    // Takes the folder without waiting. Holding it already is Held; holding
    // another folder lets that one go first. why gets the reason of a Failed.
    Result acquire(const std::filesystem::path& dir, std::string* why = nullptr);
    void release();
    bool held() const { return fd_ >= 0; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    int fd_ = -1;
    std::filesystem::path dir_;
};

}  // namespace eng::platform
