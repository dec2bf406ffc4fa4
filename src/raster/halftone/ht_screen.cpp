/*
 * Converts halftone settings to and from their 56-byte stored form, fills them from a table of
 * presets, and checks and compares them. The writer and reader share one set of fixed offsets, and
 * the comparison goes through the writer, so a field added to the record must be added to both.
 * Reading does not validate; IsValid is a separate call.
 */
#include "raster/halftone/ht_screen.h"

#include <cstring>

#include "common/files/le_bytes.h"

void WriteHtScreen(const THtScreen& h, uint8_t* out) {
  PutLe32(out + 0, h.IsRasterising);
  PutLe32(out + 4, h.IsGreenNoise);
  PutLe32(out + 8, h.Preset);
  PutLe32(out + 12, h.Method);
  PutLe32(out + 16, h.IsSerpentine);
  PutLe32(out + 20, h.IsRandomK);
  PutLe32(out + 24, h.IsBoundK);
  PutLe32(out + 28, h.Reserved28);
  PutLeDouble(out + 32, h.KRadius);
  PutLe32(out + 40, h.MaskSize);
  PutLe32(out + 44, h.QueueLen);
  PutLeDouble(out + 48, h.Ratio);
}

// Takes the values as stored, out of range or not; in must hold HT_SCREEN_SIZE bytes.
THtScreen ReadHtScreen(const uint8_t* in) {
  THtScreen h;
  h.IsRasterising = GetLe32(in + 0);
  h.IsGreenNoise = GetLe32(in + 4);
  h.Preset = GetLe32(in + 8);
  h.Method = GetLe32(in + 12);
  h.IsSerpentine = GetLe32(in + 16);
  h.IsRandomK = GetLe32(in + 20);
  h.IsBoundK = GetLe32(in + 24);
  h.Reserved28 = GetLe32(in + 28);
  h.KRadius = GetLeDouble(in + 32);
  h.MaskSize = GetLe32(in + 40);
  h.QueueLen = GetLe32(in + 44);
  h.Ratio = GetLeDouble(in + 48);
  return h;
}

namespace {

// Holds only what varies between presets; Init sets IsRandomK, QueueLen and Ratio alike for all.
// Rows are found by preset number, so their order must follow the HT_PRESET values.
struct TPresetRow {
  int32_t IsRasterising, IsGreenNoise, Method, IsSerpentine, IsBoundK;
  double KRadius;
  int32_t MaskSize;
  int NameId;
};

// Presets 0..5; preset 6 keeps the values and only marks them as the user's.
constexpr TPresetRow PRESETS[] = {
    {1, 0, HT_FLOYD_STEINBERG, 1, 0, 1.0, 140, 424},  // "Default raster"
    {1, 0, HT_STUCKI, 0, 1, 0.4, 140, 426},           // "Modified raster"
    {1, 0, HT_ATKINSON, 1, 1, 0.2, 140, 433},         // "Diagonal raster"
    {0, 1, HT_ATKINSON, 1, 1, 0.2, 170, 1120},        // "Pattern raster"
    {1, 1, HT_ATKINSON, 1, 1, 0.2, 140, 1259},        // "Pattern raster modified"
    {1, 0, HT_STUCKI, 0, 1, 0.4, 140, 436},           // "Combined mode raster"
};
constexpr int USER_SETTINGS_NAME_ID = 428;  // "User settings..."
constexpr int32_t PRESET_QUEUE_LEN = 256;
constexpr double PRESET_RATIO = 2.0;

// Indexed by Method, so the order must follow the enum.
constexpr const char* METHOD_NAMES[HT_METHOD_COUNT] = {
    "Floyd-Steinberg", "Shiau-Fan", "Burkes",   "Jarvis",
    "Stucki",          "Sierra",    "Atkinson", "Riemersma"};

// NaN fails both comparisons and so counts as out of range.
bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

}  // namespace

// Reserved28 is left untouched by every preset.
bool THtScreen::Init(int preset) {
  if (preset < 0 || preset >= HT_PRESET_COUNT) return false;
  Preset = preset;
  if (preset == HT_PRESET_USER) return true;
  const TPresetRow& r = PRESETS[preset];
  IsRasterising = r.IsRasterising;
  IsGreenNoise = r.IsGreenNoise;
  Method = r.Method;
  IsSerpentine = r.IsSerpentine;
  IsRandomK = 1;
  IsBoundK = r.IsBoundK;
  KRadius = r.KRadius;
  MaskSize = r.MaskSize;
  QueueLen = PRESET_QUEUE_LEN;
  Ratio = PRESET_RATIO;
  return true;
}

// The unsigned casts let one comparison reject negatives too: -1 becomes 4294967295.
bool THtScreen::IsValid() const {
  return static_cast<uint32_t>(Preset) < HT_PRESET_COUNT &&
         static_cast<uint32_t>(Method) < HT_METHOD_COUNT && InRange(KRadius, 0.001, 10.0) &&
         MaskSize >= 70 && MaskSize <= 400 && QueueLen >= 2 && QueueLen <= 256 &&
         InRange(Ratio, 1.0, 100000.0);
}

// Comparing bytes means a record holding NaN does not differ from itself, though operator== calls
// it unequal.
bool THtScreen::Differs(const THtScreen& other) const {
  uint8_t a[HT_SCREEN_SIZE], b[HT_SCREEN_SIZE];
  WriteHtScreen(*this, a);
  WriteHtScreen(other, b);
  return std::memcmp(a, b, HT_SCREEN_SIZE) != 0;
}

const char* HtMethodName(int method) {
  return method >= 0 && method < HT_METHOD_COUNT ? METHOD_NAMES[method] : "";
}

// The user preset has no row in PRESETS, so it is answered before the look-up.
int PresetNameId(int preset) {
  if (preset == HT_PRESET_USER) return USER_SETTINGS_NAME_ID;
  return preset >= 0 && preset < HT_PRESET_USER ? PRESETS[preset].NameId : 0;
}
