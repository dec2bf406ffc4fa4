#include "link/work_state/work_state_file.h"

#include <unistd.h>

#include <cerrno>

#include "common/files/file_replace.h"
#include "common/files/regular_file.h"

TWorkStateFileResult WriteWorkStateFile(const std::string& path, const TWorkState& ws,
                                        uint32_t sectorSize) {
  TWorkStateBytes bytes{};
  if (!EncodeWorkState(ws, bytes)) return TWorkStateFileResult::PathTooLong;
  size_t size = WORK_STATE_SIZE;
  if (sectorSize > 0) size = (size + sectorSize - 1) / sectorSize * sectorSize;
  std::string data(size, '\0');
  data.replace(0, WORK_STATE_SIZE, reinterpret_cast<const char*>(bytes.data()), WORK_STATE_SIZE);
  return ReplaceFileData(path, data) ? TWorkStateFileResult::Ok
                                     : TWorkStateFileResult::WriteFailed;
}

TWorkStateFileResult ReadWorkStateFile(const std::string& path, TWorkState& ws) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return TWorkStateFileResult::NoFile;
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
  TWorkState read = DecodeWorkState(bytes);
  if (read.Mode < 0 || read.Mode > 2 || read.MCmd != WORK_STATE_KIND)
    return TWorkStateFileResult::BadRecord;
  ws = std::move(read);
  return TWorkStateFileResult::Ok;
}
