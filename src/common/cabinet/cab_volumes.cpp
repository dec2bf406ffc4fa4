/*
 * Packs a list of files into numbered cabinets. Each path is read into memory, given an archive
 * name and put on a pending list, which goes to WriteCabinet when the next file might overflow the
 * volume and once more at the end. A failure fills the result's error and ends the run.
 */
#include "common/cabinet/cab_volumes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>

#include "common/files/regular_file.h"

namespace {

std::string VolumeName(const TCabVolumesJob& job, int number) {
  char name[256];
  std::snprintf(name, sizeof name, job.NamePattern.c_str(), number);
  return job.Folder + name;
}

// Adds up worst-case sizes, so a cabinet of compressible files may be closed well before its real
// size reaches the volume.
uint64_t CabinetBound(const std::vector<TCabMember>& members) {
  uint64_t bytes = CabHeaderSizeBound();
  for (const TCabMember& m : members) bytes += CabMemberSizeBound(m.Name, m.Bytes.size());
  return bytes;
}

bool ReadAll(int fd, std::string& bytes, TCabError& err) {
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      err = {CAB_ERR_READ_SRC, errno};
      return false;
    }
    // ReadCabMember has checked the size already, but the file can grow while it is read.
    if (bytes.size() + static_cast<size_t>(n) > CAB_MAX_MEMBER_BYTES) {
      err = {CAB_ERR_FORMAT_LIMIT, EFBIG};
      return false;
    }
    bytes.append(chunk, static_cast<size_t>(n));
  }
}

}  // namespace

std::string CabMemberName(const std::string& path, std::vector<std::string>& used) {
  std::string base = path.substr(path.find_last_of('/') + 1);
  std::replace(base.begin(), base.end(), '\\', '_');
  const size_t dot = base.find_last_of('.');
  // A leading dot starts no extension: a second ".set" becomes ".set (2)", while a second "a.txt"
  // becomes "a (2).txt".
  const std::string stem = dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
  const std::string ext = stem.size() == base.size() ? std::string() : base.substr(dot);
  std::string name = base;
  for (int n = 2; std::find(used.begin(), used.end(), name) != used.end(); ++n)
    name = stem + " (" + std::to_string(n) + ")" + ext;
  used.push_back(name);
  return name;
}

bool ReadCabMember(const std::string& path, TCabMember& member, TCabError& err) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) {
    err = {CAB_ERR_OPEN_SRC, errno};
    return false;
  }
  struct stat st {};
  bool ok = true;
  if (fstat(fd, &st) != 0) {
    err = {CAB_ERR_OPEN_SRC, errno};
    ok = false;
  } else if (static_cast<uint64_t>(st.st_size) > CAB_MAX_MEMBER_BYTES) {
    err = {CAB_ERR_FORMAT_LIMIT, EFBIG};
    ok = false;
  }
  if (ok) {
    member.MTime = st.st_mtim.tv_sec;
    member.Bytes.clear();
    // Caught here so that the descriptor is still closed below.
    try {
      member.Bytes.reserve(static_cast<size_t>(st.st_size));
      ok = ReadAll(fd, member.Bytes, err);
    } catch (const std::bad_alloc&) {
      err = {CAB_ERR_ALLOC, ENOMEM};
      ok = false;
    }
  }
  close(fd);
  return ok;
}

TCabVolumesResult WriteCabinetVolumes(const TCabVolumesJob& job) {
  TCabVolumesResult result;
  std::vector<TCabMember> cabinet;
  std::vector<std::string> used;
  // Written is both the count and the next volume number, so it moves only after a successful
  // write. An empty list succeeds: a job without files ends Ok with no cabinet.
  const auto flush = [&] {
    if (cabinet.empty()) return true;
    if (!WriteCabinet(VolumeName(job, result.Written), cabinet, result.Error)) return false;
    ++result.Written;
    cabinet.clear();
    return true;
  };
  for (const std::string& path : job.Paths) {
    if (path.empty()) continue;
    TCabMember member;
    if (!ReadCabMember(path, member, result.Error)) return result;
    // The list of used names lasts for the whole run, so names differ across all the cabinets.
    member.Name = CabMemberName(path, used);
    const uint64_t added = CabMemberSizeBound(member.Name, member.Bytes.size());
    // Two files of 100 bytes with one-letter names count 44 + 182 + 182 = 408, so a VolumeBytes of
    // 400 separates them.
    if (!cabinet.empty() && CabinetBound(cabinet) + added > job.VolumeBytes && !flush())
      return result;
    cabinet.push_back(std::move(member));
  }
  result.Ok = flush();
  return result;
}
