#pragma once
// The relief file (extension kws): a 256-byte header, then the heights (int16, row-major from
// the top row), then the mask bytes (one per cell, rows of the stride, bottom row first).
// Everything is little-endian; the file is mapped and the header read in place.

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the relief file is mapped as it stands");

struct TReliefHeader {
  char Version[4];        // "122" and a NUL
  int32_t HeaderSize;     // RELIEF_HEADER_SIZE
  int32_t Columns;
  int32_t Rows;
  double StepS;           // scan step, mm
  double StepS0;          // coarse step, mm
  int32_t StepX;          // X motor step after its divider, 1/16000 mm
  int32_t StepY;
  int32_t StepZ;          // Z unit of the heights, 1/16000 mm
  int32_t Reserved44;
  double SecPerPoint;     // seconds per scanned point
  int32_t IsRefined;      // 1: refined to half its step
  int32_t VxSurf;         // scan feed along X, mm/min
  int32_t VyFast;         // fast Y feed, mm/min
  int32_t VzSurf;         // Z feed, mm/min
  int32_t NTouches;
  int32_t WorkTimeMs;     // work time of the last scan
  double PhiInterpGrad;   // degrees
  double ZSafeUpLackMm;
  double DetailAngle;     // degrees
  int32_t DetailRange;    // cells
  uint8_t Reserved[148];
};

inline constexpr int32_t RELIEF_HEADER_SIZE = 256;
static_assert(sizeof(TReliefHeader) == RELIEF_HEADER_SIZE);
static_assert(offsetof(TReliefHeader, StepS) == 16 && offsetof(TReliefHeader, SecPerPoint) == 48);
static_assert(offsetof(TReliefHeader, PhiInterpGrad) == 80 && offsetof(TReliefHeader, Reserved) == 108);

// Columns past this are refused. Rows are capped alike, since painting runs and cell places are
// kept in 16 bits.
inline constexpr int32_t RELIEF_MAX_COLUMNS = 32759;
inline constexpr int32_t RELIEF_MAX_ROWS = 32767;

// Mask rows are padded to a multiple of 4 bytes, as the rows of an 8-bit bitmap.
constexpr int32_t ReliefStride(int32_t columns) { return (columns + 3) & ~3; }

// The length a file of these counts must have, in 64 bits so that no count overflows it.
constexpr int64_t ReliefFileSize(int32_t columns, int32_t rows) {
  return RELIEF_HEADER_SIZE + int64_t{rows} * columns * 2 + int64_t{rows} * ReliefStride(columns);
}
