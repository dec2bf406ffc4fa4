#pragma once
// The halftone settings of a material: whether error diffusion (or Riemersma dithering) runs
// and with which kernel, whether the green-noise screen tile thresholds the picture first, and
// the parameters of the kernel jitter and of the Riemersma method. The record is part of the
// material record and so of its files: 56 bytes, little-endian.

#include <cstddef>
#include <cstdint>

constexpr size_t HT_SCREEN_SIZE = 56;

// Diffusion kernels (Method).
enum : int32_t {
  HT_FLOYD_STEINBERG = 0,
  HT_SHIAU_FAN = 1,
  HT_BURKES = 2,
  HT_JARVIS = 3,
  HT_STUCKI = 4,
  HT_SIERRA = 5,
  HT_ATKINSON = 6,
  HT_RIEMERSMA = 7
};
constexpr int HT_METHOD_COUNT = 8;

// Presets (Preset). Preset 1 is what every new record gets; 6 marks settings of the user's own.
enum : int32_t {
  HT_PRESET_DEFAULT_RASTER = 0,
  HT_PRESET_MODIFIED_RASTER = 1,
  HT_PRESET_DIAGONAL_RASTER = 2,
  HT_PRESET_PATTERN_RASTER = 3,
  HT_PRESET_PATTERN_MODIFIED = 4,
  HT_PRESET_COMBINED_RASTER = 5,
  HT_PRESET_USER = 6
};
constexpr int HT_PRESET_COUNT = 7;
constexpr int32_t HT_PRESET_NEW_RECORD = HT_PRESET_MODIFIED_RASTER;

struct THtScreen {
  int32_t IsRasterising = 0;  // at 0: error diffusion (or Riemersma dithering) runs
  int32_t IsGreenNoise = 0;   // at 4: the screen tile thresholds the picture
  int32_t Preset = 0;         // at 8: the preset the values came from; 6 user settings
  int32_t Method = 0;         // at 12: diffusion kernel 0..7
  int32_t IsSerpentine = 0;   // at 16: the scan direction reverses after every row
  int32_t IsRandomK = 0;      // at 20: kernel weights get a random jitter
  int32_t IsBoundK = 0;       // at 24: the remainder weight is kept from going negative
  int32_t Reserved28 = 0;     // at 28: 0
  double KRadius = 0;         // at 32: jitter amplitude in units of the kernel's divisor
  int32_t MaskSize = 0;       // at 40: side of the screen tile in pixels, -1 the tile's own size
  int32_t QueueLen = 0;       // at 44: Riemersma error queue length
  double Ratio = 0;           // at 48: Riemersma ratio of newest to oldest error weight

  bool operator==(const THtScreen&) const = default;

  // Fills the record from a preset 0..6 (true); any other number leaves it as it is (false).
  bool Init(int preset);
  // Preset, Method, KRadius, MaskSize, QueueLen and Ratio lie in their ranges (MaskSize -1,
  // the tile's own size, is not valid here); switches and the reserved word are not checked.
  bool IsValid() const;
  // Any of the 14 stored words differs, the reserved word included.
  bool Differs(const THtScreen& other) const;
};

// The name of a kernel as the user sees it ("Floyd-Steinberg", ...); empty for another number.
const char* HtMethodName(int method);
// The string id of a preset's name ("Default raster" 424, ...); 0 for another number.
int PresetNameId(int preset);

void WriteHtScreen(const THtScreen& h, uint8_t* out);
THtScreen ReadHtScreen(const uint8_t* in);
