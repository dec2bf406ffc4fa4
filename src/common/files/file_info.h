#pragma once
// What the file system says about one file.

#include <cstdint>
#include <string>

// The file system has an entry of that name (file, folder or other).
bool FileExists(const std::string& path);
// The size of a regular file in bytes; -1 when it cannot be opened or is not a regular file.
int64_t GetFileSize64(const std::string& path);
