#pragma once
// One job of the work list ("lst.kwv"): the 168-byte record as the file holds it, its fields,
// the check word that tells a damaged record, and the job's name cut to its field.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int32_t WORK_LOG_FORMAT = 98;
constexpr int32_t WORK_LOG_HEADER_SIZE = 8;
constexpr int32_t WORK_LOG_REC_SIZE = 168;
// The start of the program keeps the newest records, this many.
constexpr int64_t WORK_LOG_KEEP = 60000;
constexpr int WORK_LOG_NAME_LEN = 40;
constexpr int WORK_LOG_MATERIAL_LEN = 40;

// Kinds of record by work mode.
enum : int16_t { WLK_SURF = -1, WLK_MILL = -2, WLK_ENGRAVE = -3 };

using TWorkLogBytes = std::array<uint8_t, WORK_LOG_REC_SIZE>;

struct TWorkLogRec {
  std::string Name;  // at most 39 bytes, cut at a whole UTF-8 character
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  uint16_t ExitCode = 0;
  int16_t Kind = 0;
  // Engraving: areas in mm², the step in 1/16000 mm and the material's display name.
  double AreaDone = 0;
  double AreaTotal = 0;
  int32_t Step = 0;
  std::string Material;
  // Relief scan: steps in mm, counters, the time per point in seconds.
  double SurfStep = 0;
  double SurfStep0 = 0;
  int32_t NPoints = 0;
  int32_t NScanned = 0;
  int32_t NInterp = 0;
  int32_t NTouches = 0;
  double PointTime = 0;
  // Milling: lines, bounds in micrometres (X min, X max, Y min, Y max, Z min, Z max), lengths
  // in mm and the workpiece zero in 1/16000 mm.
  int32_t NLines = 0;
  std::array<int32_t, 6> Bounds{};
  double LenTotal = 0;
  double LenDone = 0;
  std::array<int32_t, 3> WZero{};
  bool operator==(const TWorkLogRec&) const = default;
};

// The text cut to at most maxBytes bytes without splitting a UTF-8 character.
std::string CutUtf8(std::string_view text, size_t maxBytes);

// The record's bytes with its check word.
TWorkLogBytes WorkLogRecToBytes(const TWorkLogRec& rec);
// The record of the bytes; the check word is not looked at.
TWorkLogRec WorkLogRecFromBytes(const TWorkLogBytes& bytes);
// The sum of bytes 0..165, each unsigned, modulo 65536.
uint16_t SumWorkLogRec(const TWorkLogBytes& bytes);
// Stores the check word in bytes 166..167.
void StoreWorkLogSum(TWorkLogBytes& bytes);
// 1 when the check word equals the sum, else 0.
int CheckWorkLogRec(const TWorkLogBytes& bytes);

// The file's 8-byte header.
std::array<uint8_t, WORK_LOG_HEADER_SIZE> WorkLogHeader();
bool IsWorkLogHeader(const uint8_t* header);
