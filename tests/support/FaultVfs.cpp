#include "tests/support/FaultVfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace engine::testing {
namespace {

// What a file held, before one write or truncation, over the bytes that it changed.
struct Undo {
    sqlite3_int64 offset = 0;
    std::string bytes;
    sqlite3_int64 size = 0;
};

struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    bool active = false;
    std::array<std::uint64_t, FaultVfs::kKinds.size()> counts{};
    bool planned = false;
    FaultVfs::Kind kind = FaultVfs::Kind::Open;
    std::uint64_t failAt = 0;
    bool persistent = false;
    int error = 0;
    std::uint64_t failed = 0;
    std::uint64_t steps = 0;
    std::uint64_t cutAt = 0;  // 0: the power stays on
    bool cut = false;
    std::map<std::string, std::vector<Undo>> unsynced;
    std::set<std::string> mainFiles;
};

State& S() {
    static State state;
    return state;
}

struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* path;  // empty for a temporary file, which is not kept across a power loss
};

FaultFile* Of(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file);
}
sqlite3_file* Real(sqlite3_file* file) {
    return Of(file)->real;
}

// Counts the call; its error when the plan fails this one, else 0.
int Inject(FaultVfs::Kind kind) {
    State& s = S();
    const std::uint64_t n = ++s.counts[static_cast<std::size_t>(kind)];
    if (s.planned && kind == s.kind && (n == s.failAt || (s.persistent && n > s.failAt))) {
        ++s.failed;
        return s.error;
    }
    return 0;
}

// A write, sync or truncation: `error` once the power is gone.
int DiskStep(int error) {
    State& s = S();
    if (s.cut) {
        return error;
    }
    ++s.steps;
    if (s.cutAt != 0 && s.steps >= s.cutAt) {
        s.cut = true;
        return error;
    }
    return 0;
}

// Keeps what the bytes [offset, end) of the file held, and its size, so they can be put back.
void Remember(sqlite3_file* file, sqlite3_int64 offset, sqlite3_int64 end) {
    const std::string& path = *Of(file)->path;
    if (path.empty()) {
        return;
    }
    sqlite3_file* real = Real(file);
    Undo undo;
    undo.offset = offset;
    if (real->pMethods->xFileSize(real, &undo.size) != SQLITE_OK) {
        throw std::runtime_error("FaultVfs: the size of " + path + " cannot be read");
    }
    const sqlite3_int64 overlap = std::min(end, undo.size) - offset;
    if (overlap > 0) {
        undo.bytes.resize(static_cast<std::size_t>(overlap));
        if (real->pMethods->xRead(real, undo.bytes.data(), static_cast<int>(overlap), offset) !=
            SQLITE_OK) {
            throw std::runtime_error("FaultVfs: " + path + " cannot be read back");
        }
    }
    S().unsynced[path].push_back(std::move(undo));
}

int Close(sqlite3_file* file) {
    const int rc = Real(file)->pMethods->xClose(Real(file));
    delete Of(file)->path;
    Of(file)->path = nullptr;
    return rc;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = Inject(FaultVfs::Kind::Read)) {
        return rc;
    }
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = Inject(FaultVfs::Kind::Write)) {
        return rc;
    }
    if (const int rc = DiskStep(SQLITE_IOERR_WRITE)) {
        return rc;
    }
    Remember(file, offset, offset + amount);
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int rc = Inject(FaultVfs::Kind::Truncate)) {
        return rc;
    }
    if (const int rc = DiskStep(SQLITE_IOERR_TRUNCATE)) {
        return rc;
    }
    Remember(file, size, std::numeric_limits<sqlite3_int64>::max());
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    if (const int rc = Inject(FaultVfs::Kind::Sync)) {
        return rc;
    }
    if (const int rc = DiskStep(SQLITE_IOERR_FSYNC)) {
        return rc;
    }
    const int rc = Real(file)->pMethods->xSync(Real(file), flags);
    if (rc == SQLITE_OK) {
        S().unsynced.erase(*Of(file)->path);
    }
    return rc;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (const int rc = Inject(FaultVfs::Kind::FileSize)) {
        return rc;
    }
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level) {
    if (const int rc = Inject(FaultVfs::Kind::Lock)) {
        return rc;
    }
    return Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}

int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    if (const int rc = Inject(FaultVfs::Kind::ShmMap)) {
        *out = nullptr;
        return rc;
    }
    return Real(file)->pMethods->xShmMap(Real(file), page, pageSize, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    State& s = S();
    FaultFile* f = Of(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->path = nullptr;
    if (const int rc = Inject(FaultVfs::Kind::Open)) {
        return rc;
    }
    if (s.cut) {
        return SQLITE_CANTOPEN;
    }
    const int rc = s.real->xOpen(s.real, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (f->real->pMethods != nullptr) {
            f->real->pMethods->xClose(f->real);
        }
        return rc;
    }
    f->path = new std::string(name != nullptr ? name : "");
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0 && name != nullptr) {
        s.mainFiles.insert(name);
    }
    s.methods.iVersion = std::min(f->real->pMethods->iVersion, 3);
    f->base.pMethods = &s.methods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    State& s = S();
    if (s.cut) {
        return SQLITE_IOERR_DELETE;
    }
    s.unsynced.erase(name);
    return s.real->xDelete(s.real, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return S().real->xAccess(S().real, name, flags, out);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return S().real->xFullPathname(S().real, name, size, out);
}

int Randomness(sqlite3_vfs*, int size, char* out) {
    return S().real->xRandomness(S().real, size, out);
}

int Sleep(sqlite3_vfs*, int microseconds) {
    return S().real->xSleep(S().real, microseconds);
}

int CurrentTime(sqlite3_vfs*, double* out) {
    return S().real->xCurrentTime(S().real, out);
}

int GetLastError(sqlite3_vfs*, int size, char* out) {
    return S().real->xGetLastError(S().real, size, out);
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return S().real->xCurrentTimeInt64(S().real, out);
}

void Build(State& s) {
    sqlite3_initialize();
    s.real = sqlite3_vfs_find(nullptr);
    if (s.real == nullptr || std::string_view(s.real->zName) == FaultVfs::kName) {
        throw std::runtime_error("FaultVfs: no default VFS to wrap");
    }
    s.vfs = sqlite3_vfs{};
    s.vfs.iVersion = 2;
    s.vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + s.real->szOsFile;
    s.vfs.mxPathname = s.real->mxPathname;
    s.vfs.zName = FaultVfs::kName;
    s.vfs.xOpen = Open;
    s.vfs.xDelete = Delete;
    s.vfs.xAccess = Access;
    s.vfs.xFullPathname = FullPathname;
    s.vfs.xRandomness = Randomness;
    s.vfs.xSleep = Sleep;
    s.vfs.xCurrentTime = CurrentTime;
    s.vfs.xGetLastError = GetLastError;
    s.vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    s.methods = sqlite3_io_methods{};
    s.methods.xClose = Close;
    s.methods.xRead = Read;
    s.methods.xWrite = Write;
    s.methods.xTruncate = Truncate;
    s.methods.xSync = Sync;
    s.methods.xFileSize = FileSize;
    s.methods.xLock = Lock;
    s.methods.xUnlock = Unlock;
    s.methods.xCheckReservedLock = CheckReservedLock;
    s.methods.xFileControl = FileControl;
    s.methods.xSectorSize = SectorSize;
    s.methods.xDeviceCharacteristics = DeviceCharacteristics;
    s.methods.xShmMap = ShmMap;
    s.methods.xShmLock = ShmLock;
    s.methods.xShmBarrier = ShmBarrier;
    s.methods.xShmUnmap = ShmUnmap;
    s.methods.xFetch = Fetch;
    s.methods.xUnfetch = Unfetch;
}

}  // namespace

std::string_view FaultVfs::KindName(Kind kind) {
    constexpr std::array<std::string_view, kKinds.size()> names{
        "xOpen", "xRead", "xWrite", "xTruncate", "xSync", "xLock", "xShmMap", "xFileSize"};
    return names[static_cast<std::size_t>(kind)];
}

int FaultVfs::ErrorOf(Kind kind) {
    constexpr std::array<int, kKinds.size()> errors{
        SQLITE_CANTOPEN,    SQLITE_IOERR_READ, SQLITE_FULL,         SQLITE_IOERR_TRUNCATE,
        SQLITE_IOERR_FSYNC, SQLITE_BUSY,       SQLITE_IOERR_SHMMAP, SQLITE_IOERR_FSTAT};
    return errors[static_cast<std::size_t>(kind)];
}

std::string_view FaultVfs::ErrorName(int error) {
    switch (error) {
        case SQLITE_CANTOPEN:
            return "SQLITE_CANTOPEN";
        case SQLITE_IOERR_READ:
            return "SQLITE_IOERR_READ";
        case SQLITE_FULL:
            return "SQLITE_FULL";
        case SQLITE_IOERR_WRITE:
            return "SQLITE_IOERR_WRITE";
        case SQLITE_IOERR_TRUNCATE:
            return "SQLITE_IOERR_TRUNCATE";
        case SQLITE_IOERR_FSYNC:
            return "SQLITE_IOERR_FSYNC";
        case SQLITE_BUSY:
            return "SQLITE_BUSY";
        case SQLITE_IOERR_SHMMAP:
            return "SQLITE_IOERR_SHMMAP";
        case SQLITE_IOERR_FSTAT:
            return "SQLITE_IOERR_FSTAT";
        default:
            return "another error";
    }
}

FaultVfs::FaultVfs() {
    State& s = S();
    if (s.active) {
        throw std::logic_error("FaultVfs: one at a time");
    }
    if (s.real == nullptr) {
        Build(s);
    }
    if (sqlite3_vfs_register(&s.vfs, 1) != SQLITE_OK) {
        throw std::runtime_error("FaultVfs: the VFS could not be registered");
    }
    s.active = true;
    Reset();
    ForgetUnsynced();
}

FaultVfs::~FaultVfs() {
    State& s = S();
    sqlite3_vfs_unregister(&s.vfs);
    sqlite3_vfs_register(s.real, 1);
    s.active = false;
}

const char* FaultVfs::RealName() {
    return S().real != nullptr ? S().real->zName : "unix";
}

void FaultVfs::Reset() {
    State& s = S();
    s.counts = {};
    s.planned = false;
    s.failed = 0;
    s.steps = 0;
    s.cutAt = 0;
    s.cut = false;
}

std::uint64_t FaultVfs::Count(Kind kind) const {
    return S().counts[static_cast<std::size_t>(kind)];
}

std::uint64_t FaultVfs::DiskSteps() const {
    return S().steps;
}

void FaultVfs::FailAt(Kind kind, std::uint64_t n, bool persistent, int error) {
    State& s = S();
    s.planned = true;
    s.kind = kind;
    s.failAt = Count(kind) + n;
    s.persistent = persistent;
    s.error = error != 0 ? error : ErrorOf(kind);
    s.failed = 0;
}

std::uint64_t FaultVfs::failed() const {
    return S().failed;
}

void FaultVfs::CutPowerAt(std::uint64_t n) {
    State& s = S();
    s.cutAt = s.steps + n;
}

bool FaultVfs::powerCut() const {
    return S().cut;
}

void FaultVfs::RestoreToLastSync() {
    State& s = S();
    for (auto& [path, undos] : s.unsynced) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            continue;  // removed since: nothing of it to put back
        }
        for (auto it = undos.rbegin(); it != undos.rend(); ++it) {
            if (!it->bytes.empty() &&
                ::pwrite(fd, it->bytes.data(), it->bytes.size(), it->offset) !=
                    static_cast<ssize_t>(it->bytes.size())) {
                ::close(fd);
                throw std::runtime_error("FaultVfs: " + path + " could not be restored");
            }
            if (::ftruncate(fd, it->size) != 0) {
                ::close(fd);
                throw std::runtime_error("FaultVfs: " + path + " could not be truncated back");
            }
        }
        ::close(fd);
    }
    s.unsynced.clear();
    for (const std::string& main : s.mainFiles) {
        ::unlink((main + "-shm").c_str());
    }
}

void FaultVfs::ForgetUnsynced() {
    S().unsynced.clear();
    S().mainFiles.clear();
}

}  // namespace engine::testing
