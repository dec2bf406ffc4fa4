#pragma once
// The ".adat" file of a toolpath's spindle-load record: a 64-byte header and the samples as
// they are in memory, little-endian. It is written in the data folder under the toolpath's
// name and read from there, or failing that from beside the toolpath.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "toolpath/spindle_load/spindle_load.h"

constexpr int32_t SPNDA_FILE_MAGIC = 25153;  // 'A', 'b', 0, 0
constexpr int32_t SPNDA_HEADER_SIZE = 64;

struct TSpndAFileHeader {
  int32_t Magic = SPNDA_FILE_MAGIC;
  int32_t HeaderSize = SPNDA_HEADER_SIZE;
  int32_t Count = 0;
  int32_t CmdCount = 0;
  int32_t Base = 0;
  int32_t Ref = 0;
  std::array<int32_t, 3> StepLen{};
  double LengthMm = 0;
  bool operator==(const TSpndAFileHeader&) const = default;
};

// The header's 64 bytes, the reserved ones zero.
std::array<uint8_t, SPNDA_HEADER_SIZE> EncodeSpndAHeader(const TSpndAFileHeader& h);
TSpndAFileHeader DecodeSpndAHeader(const uint8_t* bytes);

// The file of the toolpath in the data folder, and the one beside it.
std::string SpindleLoadDataFile(const std::string& toolpathPath);
std::string SpindleLoadSideFile(const std::string& toolpathPath);

// Writes the record of the toolpath's job (no record or no sample: nothing to write) with the
// status text "Writing spindle current to file...". False when the file could not be written.
bool SaveSpindleLoadFile(const std::string& toolpathPath);

// Reads the toolpath's file into a new record after the toolpath was read. Only in the milling
// work mode with recording allowed and a toolpath loaded; then any record goes first. A file
// whose header is damaged, that belongs to a program of another command count or whose samples
// lie outside the program is refused with message 1135, one of other drive steps with 348; a
// missing or truncated file says nothing. True when a record was loaded.
bool LoadSpindleLoadFile(const std::string& toolpathPath);
