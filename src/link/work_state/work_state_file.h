#pragma once
// The files that keep a work-state record ("ws%d.kwv" of the configuration): the record padded
// with zeros to whole 512-byte sectors, 4608 bytes on every file system, written so that a crash
// never leaves half a record and the data is on the disk when the write returns.

#include <cstddef>
#include <string>

#include "link/work_state/work_state.h"

constexpr size_t WORK_STATE_SECTOR_BYTES = 512;
constexpr size_t WORK_STATE_FILE_BYTES =
    (WORK_STATE_SIZE + WORK_STATE_SECTOR_BYTES - 1) / WORK_STATE_SECTOR_BYTES * WORK_STATE_SECTOR_BYTES;
static_assert(WORK_STATE_FILE_BYTES == 4608);

enum class TWorkStateFileResult {
  Ok,
  PathTooLong,  // a path of the record does not fit its field; nothing written
  WriteFailed,
  NoFile,
  BadLength,  // not exactly the padded size
  Truncated,  // fewer bytes than a record could be read
  BadCrc
};

// Writes the record with its CRC, padded to WORK_STATE_FILE_BYTES. Ok, PathTooLong or
// WriteFailed (errno saying why); the old file stays as it was on failure.
TWorkStateFileResult WriteWorkStateFile(const std::string& path, const TWorkState& ws);
// Reads the record and checks its length and CRC only; anything but Ok leaves ws as it was.
TWorkStateFileResult ReadWorkStateRecord(const std::string& path, TWorkState& ws);
