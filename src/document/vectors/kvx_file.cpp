/*
 * Turns a vector path into a flat block of little-endian bytes and back. Writing builds the whole
 * file in memory before it replaces the old one. Reading checks the length against the count
 * before it takes memory for the body, and hands the path over only once its coordinates have
 * passed.
 */
#include "document/vectors/kvx_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "common/files/file_replace.h"
#include "common/files/le_bytes.h"

namespace {

constexpr uint64_t kHeaderSize = 4;
constexpr uint64_t kPointSize = 8;
constexpr uint64_t kBytesPerPoint = kPointSize + 1;

// Loops because pread may give fewer bytes than asked or be interrupted by a signal; reaching the
// end of the file early is a failure.
bool ReadAt(int fd, uint8_t* buf, uint64_t size, uint64_t offset) {
  uint64_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, buf + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<uint64_t>(n);
  }
  return true;
}

}  // namespace

int SaveVecPath(const TVecPath* path, const std::string& fileName) {
  // The count is stored as a signed 32-bit number, which limits the points.
  if (!path || path->points.size() != path->types.size() || path->points.size() > INT32_MAX) {
    return 0;
  }
  const uint64_t n = path->points.size();
  // Three points take 4 + 9 × 3 = 31 bytes: coordinates at 4 to 27, types at 28 to 30.
  std::string data(kHeaderSize + kBytesPerPoint * n, '\0');
  auto* out = reinterpret_cast<uint8_t*>(data.data());
  PutLe32(out, static_cast<int32_t>(n));
  uint8_t* p = out + kHeaderSize;
  for (const TPointF& pt : path->points) {
    PutLe32(p, std::bit_cast<uint32_t>(pt.x));
    PutLe32(p + 4, std::bit_cast<uint32_t>(pt.y));
    p += kPointSize;
  }
  for (uint8_t t : path->types) *p++ = t;
  return ReplaceFileData(fileName, data) ? 1 : 0;
}

int ReadVecPath(std::shared_ptr<TVecPath>& holder, int fd) {
  holder.reset();
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < 0) return 0;
  const uint64_t length = static_cast<uint64_t>(st.st_size);
  uint8_t header[kHeaderSize];
  if (length < kHeaderSize || !ReadAt(fd, header, kHeaderSize, 0)) return 0;
  const int32_t count = GetLe32(header);
  if (count < 0) return 0;
  const uint64_t n = static_cast<uint64_t>(count);
  // Tested before the body is allocated, so a damaged count cannot ask for a huge buffer.
  if (length != kHeaderSize + kBytesPerPoint * n) return 0;

  std::vector<uint8_t> body(kBytesPerPoint * n);
  if (n > 0 && !ReadAt(fd, body.data(), body.size(), kHeaderSize)) return 0;
  auto path = std::make_shared<TVecPath>();
  path->points.resize(n);
  path->types.resize(n);
  const uint8_t* p = body.data();
  for (TPointF& pt : path->points) {
    pt.x = std::bit_cast<float>(GetLeU32(p));
    pt.y = std::bit_cast<float>(GetLeU32(p + 4));
    // The path is still local here, so the caller's holder stays empty.
    if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) return 0;
    p += kPointSize;
  }
  for (uint8_t& t : path->types) t = *p++;
  holder = std::move(path);
  return 1;
}

int SaveVecLyrSnapshot(const TVecPath* path, const std::string& undoPictFile,
                       const std::string& undoScratchFile) {
  if (!path) return 0;
  std::remove(undoPictFile.c_str());
  return SaveVecPath(path, undoScratchFile);
}
