#include "toolpath/deep_dive/pass_correction.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/seams/view_services.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/deep_dive/fix_line_output.h"
#include "toolpath/deep_dive/pass_correction_index.h"
#include "toolpath/deep_dive/pass_correction_profile.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/writer/gwords_text.h"

namespace {

constexpr int kFixingZLimits = 1140;  // "Fixing Z limits..."
// The least step down between two passes, micrometres.
constexpr int kMinPassStep = 100;

// The outcome of one stretch.
enum class TStretch { Written, Uncorrected, Failed };

// The source text, a block of lines at a time.
class TSourceLines {
 public:
  explicit TSourceLines(TToolpath& tp) : Tp(tp) {}
  // The block holding the line is loaded; false when it cannot be read.
  bool Load(int line) {
    const int block = line / G_BLOCK_LINES;
    return Block.Block == block || Tp.FetchBlock(block, Block) != 0;
  }
  const char* Text(int line) const { return Block.LineText(line - Block.Snapshot.Line); }
  const TGWords& Words(int line) const {
    return Block.Words[static_cast<size_t>(line - Block.Snapshot.Line)];
  }
  // The state in force after (with) or before the line.
  bool State(int line, TGState& state, bool with) {
    return Tp.GetLineState(line, state, with, &Block) != 0;
  }

 private:
  TToolpath& Tp;
  TLineBlock Block;
};

class TPassCorrection {
 public:
  TPassCorrection(TDeepDive& dd, TToolpath& tp, TProgramFile& file, bool multiPass, bool slowDown,
                  const TWriteProgress& progress)
      : Dd(dd),
        Tp(tp),
        File(file),
        Lines(tp),
        Multi(multiPass),
        Slow(slowDown),
        Progress(progress) {}

  // 1 written, 0 failed with the code set, WRITE_KEPT stopped.
  int Run() {
    if (!Index.Build(Dd, Tp)) return Fail();
    SlowFeed = XOptions.ZLimFSlow * 1000 / 60;
    Step = std::max(XOptions.MillZLimMkm - kMinPassStep, kMinPassStep);
    int q = Index.Count() > 0 ? 0 : -1;
    for (int n = 0; n < Tp.LineCount;) {
      if (!Lines.Load(n)) return Fail();
      // A boundary a stretch already passed over is no boundary any more.
      while (q >= 0 && BoundaryLine(q) < n) q = Index.NextBoundary(q, Multi);
      if (q < 0 || n != BoundaryLine(q)) {
        File.Line(Lines.Text(n));
        ++n;
      } else if (Multi) {
        int next = n + 1;
        const TStretch s = Stretch(n, q, next);
        if (s == TStretch::Failed) return Fail();
        if (s == TStretch::Uncorrected) File.Line(Lines.Text(n));
        q = Index.NextBoundary(q, true);
        n = next;
      } else {
        std::string text;
        if (!SlowLine(n, q % 2 == 0, text)) return Fail();
        q = Index.NextBoundary(q, false);
        File.Line(text.empty() ? std::string(Lines.Text(n)) : text);
        ++n;
      }
      if (!Report(n)) return WRITE_KEPT;
    }
    return 1;
  }

 private:
  int Fail() {
    Dd.Fail(DIVE_ERR_CORRECTION);
    return 0;
  }

  // The line a boundary pair starts its work at: a stretch of passes starts one line early,
  // at the line leading into the first dive.
  int BoundaryLine(int q) { return Index.Line(q) - (Multi ? 1 : 0); }

  bool Report(int line) {
    const int lines = Tp.LineCount > 0 ? Tp.LineCount : 1;
    const int percent = static_cast<int>(int64_t{line} * 100 / lines);
    if (percent == Percent) return true;
    Percent = percent;
    return !Progress || Progress(percent);
  }

  // The line with its feed word set to the feed: its words written again, or the feed alone
  // when the line has neither motion nor M code.
  std::string WithFeed(int line, int32_t feed, const TGState& state) {
    TGWords words = Lines.Words(line);
    words.W[GW_F] = feed;
    std::string text;
    FormatGWords(words, text);
    if (text.empty()) AppendGFeed(text, feed, state.Inch != 0);
    return text;
  }

  // Slow-down alone at a boundary line: the first dive line gets the slow feed when it was cut
  // faster; the line after the last dive gets its own feed back. text: the new line, or empty.
  bool SlowLine(int line, bool start, std::string& text) {
    TGState state;
    if (!Lines.State(line, state, true)) return false;
    if (start) {
      if (state.Feed > SlowFeed) {
        text = WithFeed(line, SlowFeed, state);
        Slowed = true;
      }
    } else if (Slowed) {
      Slowed = false;
      if (state.Feed != SlowFeed) text = WithFeed(line, state.Feed, state);
    }
    return true;
  }

  TVecCmd Cmd(int i) {
    const TVecCmd* c = Tp.GetCmd(i);
    return c ? *c : TVecCmd{};
  }

  // The pass cut before pass v beside the stretch starting at minX (micrometres): on the
  // neighbour row when the pass began after a rapid move, else the pass before it; -1 none.
  int ReferencePass(int v, int32_t minX) {
    const TDivePass* pv = Dd.GetPass(v);
    if (!pv) return -1;
    const TDivePass pass = *pv;
    const int s = pass.Has(PASS_AFTER_RAPID) ? Dd.SortedPosOfPass(v) : -1;
    if (s >= 0) {
      const int64_t x = int64_t{minX} * 16 - Dd.MinX;
      const int next = Dd.FindNextRowPass(Tp, s, -1, false);
      const int found = next >= 0 ? InRow(next, 1, pass, x) : -1;
      if (found >= 0) return found;
      const int prev = Dd.FindPrevRowPass(Tp, s, -1, false);
      const int back = prev >= 0 ? InRow(prev, -1, pass, x) : -1;
      if (back >= 0) return back;
    }
    return v - 1;
  }

  // From sorted entry t along its row by dir: the first pass cut before pass v whose X interval
  // holds x (the passes' frame); -1 none.
  int InRow(int t, int dir, const TDivePass& v, int64_t x) {
    const TDivePass* first = Dd.GetSortedPass(t);
    if (!first) return -1;
    const int32_t row = first->Y;
    for (int i = t; i >= 0 && i < Dd.PassCount; i += dir) {
      const TDivePass* p = Dd.GetSortedPass(i);
      if (!p || p->Y != row) break;
      if (p->LastCmd < v.FirstCmd && p->XLo() <= x && x <= p->XHi()) return Dd.SortedPass(i);
    }
    return -1;
  }

  // The points of the reference pass in increasing X within [minX, maxX], with its height at
  // both ends.
  void AddReference(std::vector<TXZ01>& points, const TDivePass& ref, int32_t minX, int32_t maxX) {
    const bool up = ref.XStart <= ref.XEnd;
    const int from = up ? ref.FirstCmd : ref.LastCmd + 1;
    const int to = up ? ref.LastCmd + 1 : ref.FirstCmd;
    const int step = up ? 1 : -1;
    bool havePrevious = false;
    int32_t px = 0, pz = 0;
    for (int k = from; k != to + step; k += step) {
      const TVecCmd c = Cmd(k);
      if (c.IsSpecial()) continue;
      if (c.X >= minX && c.X <= maxX) points.push_back(TXZ01{c.X, 0, c.Z, 0, 0});
      if (havePrevious) {
        if (px >= maxX) break;
        auto at = [&](int32_t x) {
          const int64_t dz = static_cast<int64_t>(c.Z) - pz;
          return pz + RoundToInt(static_cast<double>(dz) * (int64_t{x} - px) / (int64_t{c.X} - px));
        };
        if (px < minX && minX < c.X) points.push_back(TXZ01{minX, 0, at(minX), 0, 0});
        if (px < maxX && maxX < c.X) points.push_back(TXZ01{maxX, 0, at(maxX), 0, 0});
      }
      px = c.X;
      pz = c.Z;
      havePrevious = true;
    }
  }

  // The stretch starting at line j (boundary q): its passes written and next set to the line
  // after the stretch, or Uncorrected (nothing written), or Failed.
  TStretch Stretch(int j, int q, int& next) {
    const int endQ = Index.NextBoundary(q, false);
    const TLineIdx endPair = Index.Pair(endQ >= 0 ? endQ : q);
    const TDivePoint* endDive = Dd.GetDive(endPair.Dive);
    if (!endDive) return TStretch::Failed;
    const int endCmd = endDive->CmdIndex();
    int feed = -1;
    bool restore = false;
    if (Slow) {
      TGState state;
      if (!Lines.State(j, state, true)) return TStretch::Failed;
      if (state.Feed > SlowFeed) {
        feed = SlowFeed;
        restore = true;
      }
    }
    const int s = Tp.FirstCmdOfLine(j, false);
    int u = NextMoveCmd(Tp, endCmd);
    const int v = s >= 0 ? Dd.FindPassByCmd(Tp, s, false) : -1;
    if (v < 0) return TStretch::Failed;
    if (Dd.FindPassByCmd(Tp, u, false) == v) u = NextMoveCmd(Tp, u);
    const TVecCmd cs = Cmd(s), cu = Cmd(u);
    const int32_t minX = std::min(cs.X, cu.X), maxX = std::max(cs.X, cu.X);
    const bool up = cs.X <= cu.X;
    const int uLine = cu.LineIndex();
    const int ref = ReferencePass(v, minX);
    const TDivePass* refPass = Dd.GetPass(ref);
    // Nothing to lean on, or a stretch that would not move on: its lines stay as they are.
    if (!refPass || u >= Tp.CmdCount() || uLine <= j) return TStretch::Uncorrected;
    const TDivePass refCopy = *refPass;

    std::vector<TXZ01> points;
    for (int k = s; k <= u; ++k) {
      const TVecCmd c = Cmd(k);
      if (!c.IsSpecial()) points.push_back(TXZ01{c.X, c.Y, 0, c.Z, 1});
    }
    AddReference(points, refCopy, minX, maxX);
    if (points.size() < 3) return TStretch::Uncorrected;
    MergeProfile(points);
    if (!FillProfile(points)) return TStretch::Failed;
    const int n = ProfilePassCount(points, Step);
    if (n < 0) return TStretch::Failed;
    ThinProfile(points);
    if (points.size() < 2) return TStretch::Uncorrected;
    if (!up) std::reverse(points.begin(), points.end());

    // The passes are written in absolute millimetres: a program in inches or increments is
    // switched for them and back after them.
    TGState before;
    if (!Lines.State(j, before, false)) return TStretch::Failed;
    std::string modes, back;
    if (before.Inch) {
      modes += "G21";
      back += "G20";
    }
    if (before.Incremental) {
      modes += "G90";
      back += "G91";
    }
    if (!modes.empty()) File.Line(modes);
    TZPassState state;
    state.Feed = feed;
    for (int k = 1; k <= n; ++k) WriteZPass(File, points, k, n, state);
    if (!back.empty()) File.Line(back);

    if (!Lines.Load(uLine)) return TStretch::Failed;
    if (restore) {
      TGState after;
      if (!Lines.State(uLine, after, true)) return TStretch::Failed;
      File.Line(WithFeed(uLine, after.Feed, after));
    } else {
      File.Line(Lines.Text(uLine));
    }
    next = uLine + 1;
    return TStretch::Written;
  }

  TDeepDive& Dd;
  TToolpath& Tp;
  TProgramFile& File;
  TSourceLines Lines;
  TPassCorrectionIndex Index;
  const bool Multi, Slow;
  const TWriteProgress& Progress;
  int SlowFeed = 0;
  int Step = 0;
  bool Slowed = false;
  int Percent = -1;
};

}  // namespace

int CorrectLinePasses(TDeepDive& dd, TToolpath& tp, bool multiPass, bool slowDown,
                      const TWriteProgress& progress) {
  if (dd.Error || dd.DiveCount() == 0 || (!multiPass && !slowDown)) return 0;
  dd.HeldBack = 0;
  TDiveOutput output;
  const int started = output.Start(dd, tp.FilePath);
  if (started != 1) return started;
  ViewServices().SetWaitCursor(true);
  Ui().SetStatusText(LoadStr(kFixingZLimits));
  int written;
  {
    TPassCorrection correction(dd, tp, output.File, multiPass, slowDown, progress);
    written = correction.Run();
  }
  ViewServices().SetWaitCursor(false);
  if (progress) progress(-1);
  return output.Finish(dd, written);
}
