/*
 * Both answers come from statvfs, but only the block-size query climbs towards the root until it
 * meets a folder that exists.
 */
#include "common/files/disk_space.h"

#include <sys/statvfs.h>

#include <cerrno>

uint64_t GetDiskFreeMb(const std::string& path) {
  struct statvfs fs {};
  if (statvfs(path.c_str(), &fs) != 0) return 1048576;
  return static_cast<uint64_t>(fs.f_bavail) * static_cast<uint64_t>(fs.f_frsize) >> 20;
}

uint32_t GetDiskSectorSize(const std::string& path) {
  std::string dir = path;
  while (!dir.empty()) {
    struct statvfs fs {};
    if (statvfs(dir.c_str(), &fs) == 0) return static_cast<uint32_t>(fs.f_bsize);
    if (errno != ENOENT || dir == "/") break;
    // A file still to be made lives on the file system of its folder.
    if (dir.back() == '/') dir.pop_back();
    const std::size_t slash = dir.rfind('/');
    if (slash == std::string::npos) break;
    // The slash is kept so that the climb can reach the root: "/a/b" becomes "/a/", then "/".
    dir.resize(slash + 1);
  }
  return 0;
}
