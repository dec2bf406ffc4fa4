/*
 * Moves a work-state record between memory and its padded file. Writing encodes first, so a path
 * that does not fit stops it before the file is touched, and then hands the bytes to ReplaceFile.
 * Reading accepts a record only after its length, its full byte count and its CRC have passed, in
 * that order.
 */
#include "link/work_state/work_state_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/file_replace.h"
#include "common/files/regular_file.h"

namespace {

// write may take fewer bytes than asked, so the rest is sent again from where it stopped.
bool WsFileWriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

TWorkStateFileResult WriteWorkStateFile(const std::string& path, const TWorkState& ws) {
  TWorkStateBytes bytes{};
  if (!EncodeWorkState(ws, bytes)) return TWorkStateFileResult::PathTooLong;
  // The 504 bytes after the 4104 of the record stay zero.
  std::string data(WORK_STATE_FILE_BYTES, '\0');
  data.replace(0, WORK_STATE_SIZE, reinterpret_cast<const char*>(bytes.data()), WORK_STATE_SIZE);
  // The record's data reaching the disk is what counts; its times need not wait for it.
  const bool ok = ReplaceFile(
      path,
      [&](int fd) { return WsFileWriteAll(fd, data.data(), data.size()) && ::fdatasync(fd) == 0; },
      false);
  return ok ? TWorkStateFileResult::Ok : TWorkStateFileResult::WriteFailed;
}

TWorkStateFileResult ReadWorkStateRecord(const std::string& path, TWorkState& ws) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return TWorkStateFileResult::NoFile;
  struct stat st {};
  // The length must be exact: a bare record of 4104 bytes is refused as well.
  if (fstat(fd, &st) != 0 || st.st_size != static_cast<off_t>(WORK_STATE_FILE_BYTES)) {
    close(fd);
    return TWorkStateFileResult::BadLength;
  }
  TWorkStateBytes bytes{};
  size_t got = 0;
  while (got < WORK_STATE_SIZE) {
    const ssize_t n = read(fd, bytes.data() + got, WORK_STATE_SIZE - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  if (got < WORK_STATE_SIZE) return TWorkStateFileResult::Truncated;
  if (!IsWorkStateCrcValid(bytes)) return TWorkStateFileResult::BadCrc;
  // ws is assigned only here, so each earlier return leaves the caller's record untouched.
  ws = DecodeWorkState(bytes);
  return TWorkStateFileResult::Ok;
}
