#include "options/cfg_check.h"

#include <algorithm>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"

namespace {

constexpr int64_t kClockM = 25000, kClockK = 24000;
constexpr int kPeriodMaxFactor = 80;
constexpr int kMinZStepLen = 80;

// The names of the corrected fields, by group (bit order) and position.
constexpr const char* kNames[N_CFG_CHECK_GROUPS][N_CFG_CHECK_NAMES] = {
    {"MillVStartX", "MillVStartY", "MillVStartZ", "MillVMaxX", "MillVMaxY", "MillVMaxZ"},
    {"VxSlow", "VxFast", "AccV0_X", "VySlow", "VyFast", "AccV0_Y", "VzSlow", "VzFast", "AccV0_Z",
     "VyWork", "VContour"},
    {"HStepImpact/X", "HStepImpact/Y", "HStepImpact/Z", "Vmax"},
    {"HStepLaser/X", "HStepLaser/Y", "HStepLaser/Z", "LaserVDef", "LaserVMax", "VzMaxPrescan"},
    {"MillV", "MillVFast", "MillVZDown", "MillScanVxLaser", "MillScanVxTch"},
    {"VzSurf"}};

int GroupIndex(unsigned bit) {
  int i = 0;
  while (i < N_CFG_CHECK_GROUPS && (1u << i) != bit) ++i;
  return i;
}

class TGroupCheck {
 public:
  TGroupCheck(TCfgMarks& marks, unsigned group, int boardIC)
      : Marks(marks), Group(group), Board(boardIC) {}
  // Checks one speed and marks its position when corrected.
  bool Feed(int& speed, int64_t step, bool perSecond, int position) {
    if (!CheckFeedPeriod(speed, step, perSecond, Board)) return false;
    Mark(position);
    return true;
  }
  void Mark(int position) {
    Marks[static_cast<size_t>(position)] |= Group;
    Any = true;
  }
  bool Any = false;

 private:
  TCfgMarks& Marks;
  unsigned Group;
  int Board;
};

int64_t Shifted(int64_t s, int shift) { return shift >= 0 ? s << shift : s >> -shift; }

// The engraving tool's divider word may not step finer than the machine's: each nibble above
// the HStep's (Z: above what keeps a Z step of at least 80 fine units) comes down to it.
void CheckToolDividers(int& word, const TOptions& o, TGroupCheck& check) {
  const int hx = GetAxisNibble(o.HStep, AXIS_X);
  if (GetAxisNibble(word, AXIS_X) > hx) {
    SetAxisNibble(word, AXIS_X, hx);
    check.Mark(0);
  }
  const int hy = GetAxisNibble(o.HStep, AXIS_Y);
  if (GetAxisNibble(word, AXIS_Y) > hy) {
    SetAxisNibble(word, AXIS_Y, hy);
    SetAxisNibble(word, AXIS_A, hy);
    check.Mark(1);
  }
  int hz = GetAxisNibble(o.HStep, AXIS_Z);
  while (hz > 1 && (o.StepZ >> hz) < kMinZStepLen) --hz;
  hz = std::max(hz, 1);
  if (GetAxisNibble(word, AXIS_Z) > hz) {
    SetAxisNibble(word, AXIS_Z, hz);
    check.Mark(2);
  }
}

}  // namespace

int64_t FeedPeriodScale(int boardIC) { return (boardIC == 1 ? kClockM : kClockK) / 16; }

bool CheckFeedPeriod(int& speed, int64_t step, bool perSecond, int boardIC) {
  const int64_t clock = boardIC == 1 ? kClockM : kClockK;
  const int64_t v = FeedPeriodScale(boardIC) * step * (perSecond ? 1000 : 60);
  const int64_t q = speed > 0 ? v / speed : 0;
  // 1% of the clock on family M, 3.75% on family K: the shortest period the timer runs.
  const int64_t lower = boardIC == 1 ? clock / 100 : clock * 375 / 10000;
  const int64_t upper = clock * kPeriodMaxFactor;
  if (q >= lower && q <= upper) return false;
  // Too slow: rounded up, so that the corrected speed passes the next check.
  speed = static_cast<int>(q < lower ? v / lower : (v + upper - 1) / upper);
  return true;
}

int CheckMachineCfg(TOptions& o, unsigned groups, TCfgMarks& marks) {
  const int64_t sx = o.StepX >> GetAxisNibble(o.HStep, AXIS_X);
  const int64_t sy = o.StepY >> GetAxisNibble(o.HStep, AXIS_Y);
  const int64_t sz = o.StepZ >> GetAxisNibble(o.HStep, AXIS_Z);
  const int64_t smin = std::min({sx, sy, sz});
  const int b = o.BoardIC;
  bool any = false;
  if (groups & OG_MOTOR) {
    TGroupCheck c(marks, OG_MOTOR, b);
    c.Feed(o.MillVStart_X, sx, true, 0);
    c.Feed(o.MillVStart_Y, sy, true, 1);
    c.Feed(o.MillVStart_Z, sz, true, 2);
    c.Feed(o.MillVMax_X, sx, true, 3);
    c.Feed(o.MillVMax_Y, sy, true, 4);
    c.Feed(o.MillVMax_Z, sz, true, 5);
    any |= c.Any;
  }
  if (groups & OG_VELOCITY) {
    TGroupCheck c(marks, OG_VELOCITY, b);
    c.Feed(o.VxSlow, sx, false, 0);
    c.Feed(o.VxFast, sx, false, 1);
    c.Feed(o.AccV0_X, sx, false, 2);
    c.Feed(o.VySlow, sy, false, 3);
    c.Feed(o.VyFast, sy, false, 4);
    c.Feed(o.AccV0_Y, sy, false, 5);
    c.Feed(o.VzSlow, sz, false, 6);
    c.Feed(o.VzFast, sz, false, 7);
    c.Feed(o.AccV0_Z, sz, false, 8);
    c.Feed(o.VzSwTool, sz, false, 9);
    c.Feed(o.VyWork, sy, false, 9);
    c.Feed(o.VContour, sx, false, 10);
    c.Feed(o.VContour, sy, false, 10);
    any |= c.Any;
  }
  std::array<int, 4> diff{};
  if (groups & OG_IMPACT) {
    TGroupCheck c(marks, OG_IMPACT, b);
    CheckToolDividers(o.HStepImpact, o, c);
    GetAxisShiftDiff(o.HStep, o.HStepImpact, diff);
    c.Feed(o.VMax, Shifted(sx, diff[AXIS_X]), false, 3);
    any |= c.Any;
  }
  if (groups & OG_LASER) {
    TGroupCheck c(marks, OG_LASER, b);
    CheckToolDividers(o.HStepLaser, o, c);
    GetAxisShiftDiff(o.HStep, o.HStepLaser, diff);
    const int64_t lx = Shifted(sx, diff[AXIS_X]);
    const bool diode = o.LaserType == 1;
    c.Feed(diode ? o.LaserVDefDiode : o.LaserVDef, lx, false, 3);
    c.Feed(diode ? o.LaserVMaxDiode : o.LaserVMax, lx, false, 4);
    c.Feed(o.VzMaxPrescan, sz, false, 5);
    any |= c.Any;
  }
  if (groups & OG_MILL) {
    TGroupCheck c(marks, OG_MILL, b);
    c.Feed(o.MillV, smin, true, 0);
    c.Feed(o.MillVFast, smin, true, 1);
    c.Feed(o.MillVZDown, sz, true, 2);
    GetAxisShiftDiff(o.HStep, o.HStepLaser, diff);
    const int64_t lx = Shifted(sx, diff[AXIS_X]), ly = Shifted(sy, diff[AXIS_Y]);
    if (!c.Feed(o.MillScanVxLaser, lx, false, 3)) c.Feed(o.MillScanVxLaser, ly, false, 3);
    if (!c.Feed(o.MillScanVxTch, lx, false, 4)) c.Feed(o.MillScanVxTch, ly, false, 4);
    any |= c.Any;
  }
  if (groups & OG_SCAN3D) {
    TGroupCheck c(marks, OG_SCAN3D, b);
    c.Feed(o.ScanOpt.VzSurf, sz, false, 0);
    any |= c.Any;
  }
  return any && !(groups & OG_NEVER_FAILS) ? 1 : 0;
}

void JoinFlagNames(std::string& text, const TCfgMarks& marks, unsigned groupBit) {
  const int g = GroupIndex(groupBit);
  std::string joined;
  for (int i = 0; g < N_CFG_CHECK_GROUPS && i < N_CFG_CHECK_NAMES; ++i) {
    if (!(marks[static_cast<size_t>(i)] & groupBit) || kNames[g][i] == nullptr) continue;
    if (!joined.empty()) joined += ", ";
    joined += kNames[g][i];
  }
  if (!joined.empty()) text += " (" + joined + ")";
  text += "\n";
}

std::string FormatCfgCorrections(const TCfgMarks& marks,
                                 const std::array<std::string, N_CFG_CHECK_GROUPS>& captions) {
  std::string text;
  for (int g = 0; g < N_CFG_CHECK_GROUPS; ++g) {
    const unsigned bit = 1u << g;
    if (std::none_of(marks.begin(), marks.end(), [bit](unsigned m) { return (m & bit) != 0; }))
      continue;
    text += captions[static_cast<size_t>(g)];
    JoinFlagNames(text, marks, bit);
  }
  return text;
}
