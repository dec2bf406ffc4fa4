#include "link/worklist/work_log_trim.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "common/files/file_replace.h"
#include "link/worklist/work_log_file.h"

namespace {

// Records moved at a time.
constexpr int64_t kChunkRecs = 8192;

bool ReadAt(int fd, uint8_t* p, size_t size, off_t at) {
  while (size > 0) {
    const ssize_t n = pread(fd, p, size, at);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
    at += n;
  }
  return true;
}

bool WriteAll(int fd, const uint8_t* p, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies the header and records first .. first + count - 1 of the source into the new file.
bool CopyKept(int src, int dst, int64_t first, int64_t count) {
  const auto header = WorkLogHeader();
  if (!WriteAll(dst, header.data(), header.size())) return false;
  std::vector<uint8_t> buf(static_cast<size_t>(std::min(count, kChunkRecs) * WORK_LOG_REC_SIZE));
  for (int64_t done = 0; done < count;) {
    const int64_t n = std::min(kChunkRecs, count - done);
    const auto size = static_cast<size_t>(n * WORK_LOG_REC_SIZE);
    const off_t at = WORK_LOG_HEADER_SIZE + (first + done) * WORK_LOG_REC_SIZE;
    if (!ReadAt(src, buf.data(), size, at) || !WriteAll(dst, buf.data(), size)) return false;
    done += n;
  }
  return true;
}

}  // namespace

TWorkLogTrim TrimWorkLog(const std::string& path, int64_t keep) {
  std::lock_guard guard(WorkLogFileLock());
  const int src = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (src < 0) return TWorkLogTrim::Kept;
  struct stat st {};
  uint8_t header[WORK_LOG_HEADER_SIZE];
  int64_t n = 0;
  if (fstat(src, &st) == 0 && ReadAt(src, header, sizeof header, 0) && IsWorkLogHeader(header))
    n = (st.st_size - WORK_LOG_HEADER_SIZE) / WORK_LOG_REC_SIZE;
  TWorkLogTrim result = TWorkLogTrim::Kept;
  if (n > keep) {
    const bool ok =
        ReplaceFile(path, [&](int dst) { return CopyKept(src, dst, n - keep, keep); });
    result = ok ? TWorkLogTrim::Trimmed : TWorkLogTrim::Failed;
  }
  close(src);
  return result;
}
