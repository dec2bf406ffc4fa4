/*
 * Turns a state record into one piece of log text. AxisMark reduces the flag word to one mark per
 * axis through a table of bit masks, and FormatCoordState joins these with the coordinates and a
 * suffix that depends on the running command. It changes nothing but out, whose old content is
 * dropped.
 */
#include "link/exchange/coord_text.h"

#include "common/texts/append_format.h"
#include "link/wire/mx_codes.h"
#include "link/exchange/scan_log_queries.h"
#include "link/worker/work_thread.h"

namespace {

struct TAxisMarks {
  uint32_t Zero, One, First, Second;
  const char* FirstMark;
  const char* SecondMark;
};

// The first test that holds gives the mark: end switch 0, end switch 1, then the two limits.
const char* AxisMark(uint32_t flags, const TAxisMarks& m) {
  if (flags & m.Zero) return "0";
  if (flags & m.One) return "1";
  if (flags & m.First) return m.FirstMark;
  if (flags & m.Second) return m.SecondMark;
  return " ";
}

// With flags 0x42 both the end switch 0 bit and the plus limit bit are set, and x shows "0".
constexpr TAxisMarks kMarksX = {0x40, 0x80, 0x1, 0x2, "-", "+"};
constexpr TAxisMarks kMarksY = {0x100, 0x200, 0x4, 0x8, "-", "+"};
// Z tests its plus limit before its minus limit.
constexpr TAxisMarks kMarksZ = {0x800, 0x400, 0x20, 0x10, "+", "-"};

bool IsSpindleLoadShown(const TWorkThread& w) {
  return w.Opt.Mode == MD_MILL && w.Opt.IsSpndCtl &&
         w.Opt.InvModel.Word(INV_SPINDLE_LOAD_WORD) != 0;
}

}  // namespace

void FormatCoordState(const TWorkThread& w, std::string& out, const TMxState& s) {
  const bool edgeScan = ScanLogQueries().IsEdgeScanSet();
  const uint32_t zWord = static_cast<uint32_t>(s.Z);
  // A z word of 0x0003FFFE gives z=-2 here and rc=3 in the suffix.
  const int z = edgeScan ? static_cast<int16_t>(zWord & 0xFFFF) : s.Z;
  std::string suffix;
  // The vector command wins over an edge scan: rc is then left out, though z is still cut to its
  // low half.
  if (w.Command.MCmd == MCMD_VECTOR)
    AppendF(suffix, "/%d", static_cast<int>(s.Flags >> 29));
  else if (edgeScan)
    AppendF(suffix, ", rc=%hd", static_cast<short>(zWord >> 16));
  out.clear();
  AppendF(out, "%sCoord{%c (x%sy%sz%s) x=%d, y=%d, z=%d, %c=%d, m=%d%s, cf=%d, err=%d} ", ", ",
          (s.Flags & MXS_ABS_MODE) ? 'a' : 'r', AxisMark(s.Flags, kMarksX),
          AxisMark(s.Flags, kMarksY), AxisMark(s.Flags, kMarksZ), s.X, s.Y, z,
          IsSpindleLoadShown(w) ? 'a' : 'r', s.W4, s.W5, suffix.c_str(), static_cast<int>(s.Detail),
          static_cast<int>(s.Err));
}
