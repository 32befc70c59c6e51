#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::testing {

// A SQLite file layer for tests that fails on purpose, the way SQLite's own test harness does.
// Registered as "hm-fault" over the default VFS, and made the default while an object of this
// class lives, so that the code under test uses it without knowing. It counts the calls of each
// kind, can fail the N-th call of a kind (once, or from then on) with the error a real disk
// gives, and can cut the power: the N-th write, sync or truncation and every one after fails,
// and RestoreToLastSync() then drops from the files every write made since their last
// completed sync, as a machine that lost power would find them.
//
// The state is process-wide (SQLite's VFS list is); one object at a time. Not thread-safe: the
// code under test opens and uses its stores on one thread.
class FaultVfs {
public:
    enum class Kind { Open, Read, Write, Truncate, Sync, Lock, ShmMap, FileSize };
    static constexpr std::array<Kind, 8> kKinds{Kind::Open,     Kind::Read,    Kind::Write,
                                                Kind::Truncate, Kind::Sync,    Kind::Lock,
                                                Kind::ShmMap,   Kind::FileSize};
    static constexpr const char* kName = "hm-fault";

    [[nodiscard]] static std::string_view KindName(Kind kind);  // "xOpen", "xRead", ...
    // The error of a real failure of that kind: SQLITE_CANTOPEN, SQLITE_IOERR_READ, SQLITE_FULL,
    // SQLITE_IOERR_TRUNCATE, SQLITE_IOERR_FSYNC, SQLITE_BUSY, SQLITE_IOERR_SHMMAP,
    // SQLITE_IOERR_FSTAT.
    [[nodiscard]] static int ErrorOf(Kind kind);
    [[nodiscard]] static std::string_view ErrorName(int error);

    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // The VFS this one wraps ("unix"), for reading what is really on disk.
    [[nodiscard]] static const char* RealName();

    // Clears the counts, the planned failure and the power cut (not the record of unsynced
    // writes: see ForgetUnsynced).
    void Reset();
    [[nodiscard]] std::uint64_t Count(Kind kind) const;
    // Writes, syncs and truncations together: the steps at which the power can go.
    [[nodiscard]] std::uint64_t DiskSteps() const;

    // Fails the n-th call of `kind` counted from now (1 is the next one) with `error` (0: the
    // kind's own), and every later one too when `persistent`.
    void FailAt(Kind kind, std::uint64_t n, bool persistent, int error = 0);
    // How many calls the planned failure has failed so far.
    [[nodiscard]] std::uint64_t failed() const;

    // The power goes at the n-th disk step counted from now.
    void CutPowerAt(std::uint64_t n);
    [[nodiscard]] bool powerCut() const;
    // Undoes, on disk, every write and truncation made since each file's last completed sync,
    // and removes the shared-memory (-shm) files, which a power loss does not keep. Call it
    // with no connection open.
    void RestoreToLastSync();
    // Drops the record of unsynced writes (what is on disk now counts as synced).
    void ForgetUnsynced();
};

}  // namespace engine::testing
