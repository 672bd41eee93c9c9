/*
 * Puts a VFS of its own in front of SQLite's default one, so that tests can make file operations
 * fail. `open` pairs each file that SQLite asks for with one of the real VFS, and the functions in
 * `methods` pass calls on to that one, some after a look at the switches of the living FaultyDisk.
 * A database must be opened after the object is made, since files opened earlier keep the real
 * methods. Open files may outlive the object: the functions then find `disk` null and only pass
 * calls on.
 */
#include "tests/support/FaultyDisk.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

/// The failures switched on; none once it has gone, while files opened through it live on.
FaultyDisk* disk = nullptr;
// The default VFS from before the last FaultyDisk. Both stay set after the destructor, because a
// connection that is still open keeps its pointer to `faulty` and goes on calling it.
sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty{};

/// The file of the real disk behind it.
struct File {
    // Must stay the first member: SQLite allocates `szOsFile` bytes and knows them only as a
    // sqlite3_file, which `realOf` casts back.
    sqlite3_file base;
    // Allocated in `open` and freed in `close`.
    sqlite3_file* real;
};

// Each call must hand on this file and not its wrapper, as the real VFS reads its own fields
// behind the pointer that it gets.
sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

int close(sqlite3_file* file) {
    sqlite3_file* inner = realOf(file);
    const int closed = inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
    // SQLite owns the memory of the wrapper, so only the inner file is freed, whatever the real
    // close returned.
    std::free(inner);
    return closed;
}

int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    // Not SQLITE_IOERR_SHORT_READ, which would tell SQLite that the file merely ends early.
    if (disk && disk->unreadable) return SQLITE_IOERR_READ;
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (disk && disk->full) return SQLITE_FULL;
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (disk && disk->full) return SQLITE_FULL;
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int sync(sqlite3_file* file, int flags) {
    // Comes before the wait and the count: on a full disk a sync fails at once, even with
    // `holdSyncs` set, and is not counted.
    if (disk && disk->full) return SQLITE_IOERR_FSYNC;
    // Blocks the thread that syncs, so another thread must clear the flag, and must do so while
    // the FaultyDisk still lives, since the loop keeps reading it.
    if (FaultyDisk* held = disk; held && held->holdSyncs) {
        while (held->holdSyncs) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A held sync is counted once it is let go, and before the real sync runs, so one that the
    // real disk refuses counts too.
    if (disk) ++disk->syncs;
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int lock(sqlite3_file* file, int level) {
    // SQLite comes here for each step up in locking, so neither a read nor a write can take a new
    // lock. `unlock` ignores the switch, and locks held already can still be given up.
    if (disk && disk->busy) return SQLITE_BUSY;
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int unlock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int checkReservedLock(sqlite3_file* file, int* reserved) {
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), reserved);
}

int fileControl(sqlite3_file* file, int operation, void* argument) {
    return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
}

int sectorSize(sqlite3_file* file) {
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

// The real answer matters to the count in `syncs`, as flags such as SQLITE_IOCAP_SEQUENTIAL change
// which syncs SQLite makes.
int deviceCharacteristics(sqlite3_file* file) {
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// SQLite maps shared memory for the index of a write-ahead log, so the count shows whether a
// database works in that mode. Asking again for the same region counts again.
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    if (disk) ++disk->sharedMemoryMaps;
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, memory);
}

int shmLock(sqlite3_file* file, int offset, int count, int flags) {
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
}

void shmBarrier(sqlite3_file* file) {
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int shmUnmap(sqlite3_file* file, int deleting) {
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleting);
}

// Version 2 has the shared-memory calls but not xFetch of version 3, so SQLite gets its pages
// through `read`, where `unreadable` can stop them.
const sqlite3_io_methods methods = {
    .iVersion = 2,
    .xClose = close,
    .xRead = read,
    .xWrite = write,
    .xTruncate = truncate,
    .xSync = sync,
    .xFileSize = fileSize,
    .xLock = lock,
    .xUnlock = unlock,
    .xCheckReservedLock = checkReservedLock,
    .xFileControl = fileControl,
    .xSectorSize = sectorSize,
    .xDeviceCharacteristics = deviceCharacteristics,
    .xShmMap = shmMap,
    .xShmLock = shmLock,
    .xShmBarrier = shmBarrier,
    .xShmUnmap = shmUnmap,
};

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite closes a file whose methods are set even when opening it failed. Null keeps `close`
    // from running on a wrapper that has no inner file.
    file->pMethods = nullptr;
    if (disk && disk->noDescriptors) return SQLITE_CANTOPEN;
    // The size of the real VFS's file is known only at run time, hence an allocation of its own.
    // The zeros let the failure branch tell whether xOpen set the methods.
    auto* inner = static_cast<sqlite3_file*>(std::calloc(1, static_cast<std::size_t>(real->szOsFile)));
    if (!inner) return SQLITE_NOMEM;
    const int opened = real->xOpen(real, name, inner, flags, outFlags);
    if (opened != SQLITE_OK) {
        // A VFS may set the methods and still fail, and then the file has to be closed before its
        // memory goes.
        if (inner->pMethods) inner->pMethods->xClose(inner);
        std::free(inner);
        return opened;
    }
    reinterpret_cast<File*>(file)->real = inner;
    file->pMethods = &methods;
    return SQLITE_OK;
}

// This and the functions below look at no switch: a full disk still lets a file be deleted.
int remove(sqlite3_vfs*, const char* name, int syncFolder) {
    return real->xDelete(real, name, syncFolder);
}

int access(sqlite3_vfs*, const char* name, int flags, int* result) {
    return real->xAccess(real, name, flags, result);
}

int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return real->xFullPathname(real, name, size, out);
}

int randomness(sqlite3_vfs*, int size, char* out) {
    return real->xRandomness(real, size, out);
}

int sleep(sqlite3_vfs*, int microseconds) {
    return real->xSleep(real, microseconds);
}

int currentTime(sqlite3_vfs*, double* now) {
    return real->xCurrentTime(real, now);
}

int lastError(sqlite3_vfs*, int size, char* out) {
    return real->xGetLastError(real, size, out);
}

// SQLite calls this from version 2 of a VFS on, so the real one must be of version 2 or later, as
// the one for Unix is.
int currentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return real->xCurrentTimeInt64(real, now);
}

}  // namespace

FaultyDisk::FaultyDisk() {
    sqlite3_initialize();
    // Must come before `faulty` is registered. Afterwards the default is `faulty` itself, and its
    // functions would call themselves without end; hence one FaultyDisk at a time.
    real = sqlite3_vfs_find(nullptr);
    faulty = sqlite3_vfs{
        .iVersion = 2,
        .szOsFile = static_cast<int>(sizeof(File)),
        .mxPathname = real->mxPathname,
        .zName = "faulty",
        .xOpen = open,
        .xDelete = remove,
        .xAccess = access,
        .xFullPathname = fullPathname,
        .xRandomness = randomness,
        .xSleep = sleep,
        .xCurrentTime = currentTime,
        .xGetLastError = lastError,
        .xCurrentTimeInt64 = currentTimeInt64,
    };
    disk = this;
    // The 1 makes it the default, which databases opened without the name of a VFS take.
    sqlite3_vfs_register(&faulty, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&faulty);
    // Registering a VFS that is already known just makes it the default again.
    sqlite3_vfs_register(real, 1);
    disk = nullptr;
}
