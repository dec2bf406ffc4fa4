/*
 * Turns a job's record into its 168 bytes and back. The first 60 bytes mean the same in every
 * record; from there the kind decides which fields occupy the bytes, so writing and reading branch
 * on it alike and must change together. Writing starts from zeroed bytes and puts in the check
 * word last, once everything it covers is in place. Reading does not test that word, so a caller
 * that needs a sound record runs the separate check.
 */
#include "link/worklist/work_log_rec.h"

#include <algorithm>
#include <cstring>

#include "common/files/le_bytes.h"

namespace {

// Byte offsets of the fields; the kind data begin at 60.
constexpr int OFS_NAME = 0, OFS_START = 40, OFS_END = 48, OFS_EXIT = 56, OFS_KIND = 58;
// The check word fills the last two of the 168 bytes, 166 and 167.
constexpr int OFS_SUM = 166;
// The three kinds overlay one another from byte 60. Engraving reaches furthest, to 88 + 40 = 128,
// and the bytes from there to the check word stay zero.
constexpr int OFS_E_AREA = 60, OFS_E_TOTAL = 68, OFS_E_STEP = 76, OFS_E_MATERIAL = 88;
constexpr int OFS_S_STEP = 60, OFS_S_STEP0 = 68, OFS_S_POINTS = 76, OFS_S_SCANNED = 80,
              OFS_S_INTERP = 84, OFS_S_TOUCHES = 88, OFS_S_TIME = 92;
constexpr int OFS_M_LINES = 60, OFS_M_BOUNDS = 64, OFS_M_TOTAL = 88, OFS_M_DONE = 96,
              OFS_M_WZERO = 104;

void PutText(uint8_t* p, const std::string& text, size_t field) {
  // One byte of the field is held back: the buffer was zeroed beforehand, so the byte after the
  // copied text already ends it.
  const std::string cut = CutUtf8(text, field - 1);
  std::memcpy(p, cut.data(), cut.size());
}

std::string GetText(const uint8_t* p, size_t field) {
  const auto* c = reinterpret_cast<const char*>(p);
  // The search stops after field - 1 bytes, so a field without a zero byte cannot run on into its
  // neighbour.
  return std::string(c, strnlen(c, field - 1));
}

}  // namespace

std::string CutUtf8(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[maxBytes] is the first byte left out, and it exists because the text is longer. With 40
  // bytes, a limit of 39 and a two-byte character at 38 and 39, byte 39 is a continuation byte, so
  // the cut moves to 38 and the character is dropped whole.
  size_t n = maxBytes;
  // Back over continuation bytes to the start of the character that does not fit whole.
  while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
  return std::string(text.substr(0, n));
}

TWorkLogBytes WorkLogRecToBytes(const TWorkLogRec& r) {
  TWorkLogBytes b{};
  uint8_t* p = b.data();
  PutText(p + OFS_NAME, r.Name, WORK_LOG_NAME_LEN);
  PutLe64(p + OFS_START, static_cast<uint64_t>(r.StartTime));
  PutLe64(p + OFS_END, static_cast<uint64_t>(r.EndTime));
  PutLeU16(p + OFS_EXIT, r.ExitCode);
  PutLeU16(p + OFS_KIND, static_cast<uint16_t>(r.Kind));
  // Only the fields of the record's own kind are stored. Values set for another kind are lost in a
  // round trip, and an unlisted kind keeps just the common fields.
  if (r.Kind == WLK_ENGRAVE) {
    PutLeDouble(p + OFS_E_AREA, r.AreaDone);
    PutLeDouble(p + OFS_E_TOTAL, r.AreaTotal);
    PutLe32(p + OFS_E_STEP, r.Step);
    PutText(p + OFS_E_MATERIAL, r.Material, WORK_LOG_MATERIAL_LEN);
  } else if (r.Kind == WLK_SURF) {
    PutLeDouble(p + OFS_S_STEP, r.SurfStep);
    PutLeDouble(p + OFS_S_STEP0, r.SurfStep0);
    PutLe32(p + OFS_S_POINTS, r.NPoints);
    PutLe32(p + OFS_S_SCANNED, r.NScanned);
    PutLe32(p + OFS_S_INTERP, r.NInterp);
    PutLe32(p + OFS_S_TOUCHES, r.NTouches);
    PutLeDouble(p + OFS_S_TIME, r.PointTime);
  } else if (r.Kind == WLK_MILL) {
    PutLe32(p + OFS_M_LINES, r.NLines);
    for (int i = 0; i < 6; ++i) PutLe32(p + OFS_M_BOUNDS + 4 * i, r.Bounds[static_cast<size_t>(i)]);
    PutLeDouble(p + OFS_M_TOTAL, r.LenTotal);
    PutLeDouble(p + OFS_M_DONE, r.LenDone);
    for (int i = 0; i < 3; ++i) PutLe32(p + OFS_M_WZERO + 4 * i, r.WZero[static_cast<size_t>(i)]);
  }
  StoreWorkLogSum(b);
  return b;
}

TWorkLogRec WorkLogRecFromBytes(const TWorkLogBytes& b) {
  const uint8_t* p = b.data();
  TWorkLogRec r;
  r.Name = GetText(p + OFS_NAME, WORK_LOG_NAME_LEN);
  r.StartTime = static_cast<int64_t>(GetLe64(p + OFS_START));
  r.EndTime = static_cast<int64_t>(GetLe64(p + OFS_END));
  r.ExitCode = GetLeU16(p + OFS_EXIT);
  // The 16 stored bits become signed again: -3 is written as 65533 and read back as -3.
  r.Kind = static_cast<int16_t>(GetLeU16(p + OFS_KIND));
  if (r.Kind == WLK_ENGRAVE) {
    r.AreaDone = GetLeDouble(p + OFS_E_AREA);
    r.AreaTotal = GetLeDouble(p + OFS_E_TOTAL);
    r.Step = GetLe32(p + OFS_E_STEP);
    r.Material = GetText(p + OFS_E_MATERIAL, WORK_LOG_MATERIAL_LEN);
  } else if (r.Kind == WLK_SURF) {
    r.SurfStep = GetLeDouble(p + OFS_S_STEP);
    r.SurfStep0 = GetLeDouble(p + OFS_S_STEP0);
    r.NPoints = GetLe32(p + OFS_S_POINTS);
    r.NScanned = GetLe32(p + OFS_S_SCANNED);
    r.NInterp = GetLe32(p + OFS_S_INTERP);
    r.NTouches = GetLe32(p + OFS_S_TOUCHES);
    r.PointTime = GetLeDouble(p + OFS_S_TIME);
  } else if (r.Kind == WLK_MILL) {
    r.NLines = GetLe32(p + OFS_M_LINES);
    for (int i = 0; i < 6; ++i) r.Bounds[static_cast<size_t>(i)] = GetLe32(p + OFS_M_BOUNDS + 4 * i);
    r.LenTotal = GetLeDouble(p + OFS_M_TOTAL);
    r.LenDone = GetLeDouble(p + OFS_M_DONE);
    for (int i = 0; i < 3; ++i) r.WZero[static_cast<size_t>(i)] = GetLe32(p + OFS_M_WZERO + 4 * i);
  }
  return r;
}

uint16_t SumWorkLogRec(const TWorkLogBytes& b) {
  uint32_t sum = 0;
  // The sum is at most 166 * 255 = 42330, so the 16-bit result loses nothing. Bytes that the kind
  // leaves unused are counted as well.
  for (int i = 0; i < OFS_SUM; ++i) sum += b[static_cast<size_t>(i)];
  return static_cast<uint16_t>(sum);
}

void StoreWorkLogSum(TWorkLogBytes& b) { PutLeU16(b.data() + OFS_SUM, SumWorkLogRec(b)); }

int CheckWorkLogRec(const TWorkLogBytes& b) {
  return GetLeU16(b.data() + OFS_SUM) == SumWorkLogRec(b) ? 1 : 0;
}

std::array<uint8_t, WORK_LOG_HEADER_SIZE> WorkLogHeader() {
  std::array<uint8_t, WORK_LOG_HEADER_SIZE> h{};
  PutLe32(h.data(), WORK_LOG_FORMAT);
  PutLe32(h.data() + 4, WORK_LOG_HEADER_SIZE);
  return h;
}

// Reads eight bytes, so the caller must have filled that many.
bool IsWorkLogHeader(const uint8_t* h) {
  return GetLe32(h) == WORK_LOG_FORMAT && GetLe32(h + 4) == WORK_LOG_HEADER_SIZE;
}
