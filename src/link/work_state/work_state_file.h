#pragma once
// The files that keep a work-state record ("ws%d.kwv" of the configuration): the record padded
// with zeros to whole sectors of its drive, written so that a crash never leaves half a record.

#include <cstdint>
#include <string>

#include "link/work_state/work_state.h"

enum class TWorkStateFileResult {
  Ok,
  PathTooLong,  // a path of the record does not fit its field; nothing written
  WriteFailed,
  NoFile,
  Truncated,  // shorter than a record
  BadCrc,
  BadRecord  // the CRC matches but the record is not a work state of a known mode
};

// Writes the record with its CRC; with a sector size (0 when unknown) the file is padded to
// whole sectors. Ok, PathTooLong or WriteFailed; the old file stays on failure.
TWorkStateFileResult WriteWorkStateFile(const std::string& path, const TWorkState& ws,
                                        uint32_t sectorSize);
// Reads the record; anything but Ok leaves ws as it was.
TWorkStateFileResult ReadWorkStateFile(const std::string& path, TWorkState& ws);
