#pragma once
// Free space and block size of the file system that holds a path.

#include <cstdint>
#include <string>

// Megabytes (2^20 bytes) free for an unprivileged caller on the file system of the path;
// 1048576 (1 TB) when it cannot be queried.
uint64_t GetDiskFreeMb(const std::string& path);

// The block size in bytes of the file system that holds the path (for a path that does not
// exist yet, its nearest existing folder); 0 when it cannot be queried, so callers must not
// divide by it unchecked.
uint32_t GetDiskSectorSize(const std::string& path);
