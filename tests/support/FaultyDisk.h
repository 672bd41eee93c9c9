#pragma once

// A disk under every SQLite database of the process that fails when a test says so, and counts its syncs.

#include <atomic>

/// While it lives, the process's databases open their files through it: the real disk, but for the failures that are
/// switched on. One at a time; the files that it opened go on as the real disk's once it has gone.
class FaultyDisk {
public:
    FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;
    ~FaultyDisk();

    /// Writes, truncations and syncs fail as on a full disk.
    std::atomic<bool> full = false;
    /// Another process holds the lock.
    std::atomic<bool> busy = false;
    /// Reads fail as a disk that cannot be read.
    std::atomic<bool> unreadable = false;
    /// No file opens, as when the process has no descriptor left.
    std::atomic<bool> noDescriptors = false;
    /// While set, each sync waits until it is cleared, as on a disk that is slow to sync.
    std::atomic<bool> holdSyncs = false;
    /// The syncs of any file, and those of shared memory, which the outbox must never use.
    std::atomic<int> syncs = 0;
    std::atomic<int> sharedMemoryMaps = 0;
};
