#include "toolpath/deep_dive/fix_line_passes.h"

#include <algorithm>
#include <cstdlib>

#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/seams/view_services.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/deep_dive/fix_line_gcode.h"
#include "toolpath/deep_dive/fix_line_output.h"
#include "toolpath/model/toolpath.h"

namespace {

constexpr int kFixingSingleLines = 1019;  // "Fixing single line passes..."
// A link may lift over cut material only when its ends lie 2 mm apart in X or more.
constexpr int64_t kBreakMinSpan = 32000;
// A pass of the row covers the link's span when it overlaps it in X by more than this,
// 1/16000 mm.
constexpr int64_t kCoverOverlap = 31999;

// The X of a command's start in the passes' frame (1/16000 mm from the minimum X).
int64_t FrameX(const TFixLineGCode& out, const TDeepDive& dd, int cmd) {
  return static_cast<int64_t>(out.CmdAt(cmd).X) * 16 - dd.MinX;
}

// The chains of passes, written through out; false when Esc stopped them.
class TFixChains {
 public:
  TFixChains(TDeepDive& dd, TToolpath& tp, TFixLineGCode& out, const TWriteProgress& progress)
      : Dd(dd), Tp(tp), Out(out), Progress(progress) {}

  bool Run() {
    for (int b = NextUncut(); b >= 0; b = NextUncut()) {
      if (!Chain(b)) return false;
    }
    return true;
  }

  // Up and over where the source ends (the start of its second-to-last command), and the end.
  void End() {
    Out.WriteApproach(Tp.CmdCount() - 2, &SpindlePending);
    Out.Write("M30");
  }

 private:
  // The lowest row's leftmost pass not cut yet, -1 when all are: marks are only ever added, so
  // the search goes on from where it stopped.
  int NextUncut() {
    while (Cursor < Dd.PassCount && Dd.IsSortedMarked(Cursor)) ++Cursor;
    return Cursor < Dd.PassCount ? Cursor : -1;
  }

  // The entry command of the pass for the direction (true: toward higher X).
  static int EntryCmd(const TDivePass& p, bool direction) {
    return direction == (p.XStart <= p.XEnd) ? p.FirstCmd : p.LastCmd + 1;
  }

  // The command whose start height a cut entering at cmd plunges to: past the specials and the
  // moves without X or Y at a pass's first command, the entry itself at its end.
  int PlungeCmd(const TDivePass& p, int entry) const {
    if (entry != p.FirstCmd) return entry;
    int i = entry;
    while (i != p.LastCmd && IsFixSkipCmd(Out.CmdAt(i))) ++i;
    return i;
  }

  bool Chain(int b) {
    Dd.MarkSorted(b);
    const TDivePass* start = Dd.GetSortedPass(b);
    if (!start) return true;
    TDivePass c = *start;
    bool first = true;
    bool direction = c.XStart <= c.XEnd;
    while (true) {
      const int f = Dd.FindNextRowPass(Tp, b, -1, true);
      if (f < 0) break;
      const bool waits = Dd.FindPrevRowPass(Tp, f, -1, true) >= 0;
      TDivePass* hp = Dd.GetSortedPass(f);
      if (!hp) break;
      if (waits) {
        // Another uncut pass of this row lies under it: it waits for that one.
        hp->Flags |= PASS_FROM_BELOW;
        ++Dd.HeldBack;
        break;
      }
      const TDivePass h = *hp;
      bool plunge;
      if (first) {
        if (h.LastCmd < c.LastCmd) direction = !direction;
        Out.WriteApproach(EntryCmd(c, direction), &SpindlePending);
        plunge = true;
      } else {
        plunge = Dd.ZBreakWritten != 0;
      }
      const bool reversed = Out.WritePass(c, direction, plunge);
      Dd.ZBreakWritten = 0;
      direction = !direction;
      const int o = reversed ? c.FirstCmd : c.LastCmd + 1;
      const int t = EntryCmd(h, direction);
      const int64_t xo = FrameX(Out, Dd, o), xt = FrameX(Out, Dd, t);
      const int64_t lo = std::min(xo, xt), hi = std::max(xo, xt);
      const bool allowed = std::abs(t - o) > 1 && hi - lo >= kBreakMinSpan &&
                           RowCoversSpan(Dd, b, c.Y, lo, hi) && RowCoversSpan(Dd, f, h.Y, lo, hi);
      Out.WriteLink(o, t, allowed, PlungeCmd(h, t));
      Dd.MarkSorted(f);
      b = f;
      c = h;
      first = false;
      if (!Report()) return false;
    }
    if (first) Out.WriteApproach(c.FirstCmd, &SpindlePending);
    Out.WritePass(c, direction, first || Dd.ZBreakWritten != 0);
    Dd.ZBreakWritten = 0;
    return Report();
  }

  bool Report() {
    const int lines = Tp.LineCount > 0 ? Tp.LineCount : 1;
    const int percent =
        static_cast<int>(std::min<int64_t>(100, int64_t{Dd.LinesWritten} * 100 / lines));
    if (percent == Percent) return true;
    Percent = percent;
    return !Progress || Progress(percent);
  }

  TDeepDive& Dd;
  TToolpath& Tp;
  TFixLineGCode& Out;
  const TWriteProgress& Progress;
  int Cursor = 0;
  int Percent = -1;
  bool SpindlePending = true;
};

}  // namespace

bool RowCoversSpan(TDeepDive& dd, int s, int row, int64_t lo, int64_t hi) {
  while (s + 1 < dd.PassCount) {
    const TDivePass* next = dd.GetSortedPass(s + 1);
    if (!next || next->Y != row) break;
    ++s;
  }
  for (; s >= 0; --s) {
    const TDivePass* p = dd.GetSortedPass(s);
    if (!p || p->Y != row) break;
    const int64_t a = p->XLo(), b = p->XHi();
    if (lo < b && a < hi && std::min(b, hi) - std::max(a, lo) > kCoverOverlap) return true;
  }
  return false;
}

int FixSingleLines(TDeepDive& dd, TToolpath& tp, const TWriteProgress& progress) {
  if (!dd.HasSortedList() || dd.Error) return 0;
  dd.HeldBack = 0;
  TDiveOutput output;
  const int started = output.Start(dd, tp.FilePath);
  if (started != 1) return started;
  ViewServices().SetWaitCursor(true);
  TFixLineGCode out(output.File, dd, tp);
  dd.ClearLineFlags();
  Ui().SetStatusText(LoadStr(kFixingSingleLines));
  output.File.Line("T1M6");
  output.File.Line("G17");
  ++dd.LinesWritten;
  TFixChains chains(dd, tp, out, progress);
  const bool whole = chains.Run();
  if (whole) chains.End();
  ViewServices().SetWaitCursor(false);
  if (progress) progress(-1);
  return output.Finish(dd, whole ? 1 : WRITE_KEPT);
}
