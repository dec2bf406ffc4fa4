#pragma once
// Whether the disk of the data folder has room for the working copies of a file that opens:
// the copies of a picture and its dot picture take several times the file's size.

#include <cstdint>
#include <functional>
#include <string>

// Megabytes free on the file system of a path.
using TOpenDiskFreeQuery = std::function<uint64_t(const std::string& path)>;

// Replaces the free-space query of opening (tests); null restores GetDiskFreeMb.
void SetOpenDiskFreeQuery(TOpenDiskFreeQuery query);
// Megabytes free on the file system of the data folder, by the query in force.
uint64_t GetOpenDiskFreeMb();
// Room enough: at least 32 MB free, and at least (6 x length in bytes) >> 20 MB.
bool HasRoomToOpen(int64_t length, uint64_t freeMb);
