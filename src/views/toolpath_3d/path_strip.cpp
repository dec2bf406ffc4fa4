#include "views/toolpath_3d/path_strip.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "toolpath/model/vec_cmd.h"
#include "views/gl/scene_painter.h"
#include "views/toolpath_3d/dive_mark_cursor.h"
#include "views/toolpath_3d/load_sample_cursor.h"
#include "views/toolpath_3d/path_source.h"

namespace {

constexpr int kClickCheckEvery = 2048;
static_assert((kClickCheckEvery & (kClickCheckEvery - 1)) == 0, "a mask finds the checkpoints");
// Vertices handed to the painter at a time.
constexpr size_t kBatch = 4096;
constexpr int kAhead = 256;

// The strip's vertices, gathered as the commands hold them and handed on in batches rather
// than one call each.
class TStripVertices {
 public:
  explicit TStripVertices(IScenePainter& painter) : Painter(painter) {}
  void AddStart(const TVecCmd& c) {
    if (N == kBatch) Flush();
    static_assert(offsetof(TVecCmd, Y) == offsetof(TVecCmd, X) + 4 &&
                  offsetof(TVecCmd, Z) == offsetof(TVecCmd, X) + 8);
    std::memcpy(&Buf[3 * N++], &c.X, 3 * sizeof(int32_t));
  }
  // A point between commands, in millimetres.
  void Add(const double p[3]) {
    Flush();
    Painter.Vertex(p[0], p[1], p[2]);
  }
  void Color(const TRgba& c) {
    Flush();
    Painter.Color(c);
  }
  void Flush() {
    if (N) Painter.VerticesMkm(Buf.data(), N);
    N = 0;
  }

 private:
  IScenePainter& Painter;
  size_t N = 0;
  std::array<int32_t, 3 * kBatch> Buf;
};

// Where a sample lies on the move from start to next: the point whose coordinate on the
// sample's axis is the sample's position (Y counts the other way round), kept on the segment.
void SamplePoint(const TVecCmd& start, const TVecCmd& next, const TSpndA& s, double out[3]) {
  const double a[3] = {double(start.X), double(start.Y), double(start.Z)};
  const double b[3] = {double(next.X), double(next.Y), double(next.Z)};
  const int axis = std::clamp(s.Axis(), 0, 2);
  const double pos = axis == 1 ? -double(s.Pos) : double(s.Pos);
  const double span = b[axis] - a[axis];
  const double k = span != 0 ? std::clamp((pos - a[axis]) / span, 0.0, 1.0) : 0.0;
  for (int i = 0; i < 3; ++i) out[i] = (a[i] + k * (b[i] - a[i])) / 1000.0;
}

// What the walk carries from one drawn command to the next.
struct TStripState {
  bool First = true, WasDone = false, WasRapid = false, WasSel = false;
  int Load = 0;          // the load of the last sample walked, 0 before any and after the end
  bool LoadEnded = false;  // the last sample was walked: back to plain colours at the next move
};

}  // namespace

int PathDetailStep(bool moving, int lastFullFrameMs) {
  if (!moving || lastFullFrameMs <= 40) return 1;
  return lastFullFrameMs / 40 + 1;
}

bool DrawPathStrip(IPathSource& source, IScenePainter& painter, const TPathStripArgs& args) {
  const int step = args.Step > 0 ? args.Step : 1;
  const TSpindleLoadSnapshot scale =
      args.ShowLoad && step == 1 ? source.LoadScale() : TSpindleLoadSnapshot{};
  const bool loadMode = scale.Exists && scale.Count > 0;
  const bool hasSel = !loadMode && args.SelFirst >= 0 && args.SelLast >= args.SelFirst;
  const bool diveMode = !loadMode && args.From == 0 && step == 1 && source.DiveCount() > 0;
  TDiveMarkCursor dives(source);
  TLoadSampleCursor samples(source, scale);
  if (loadMode) samples.SkipBefore(args.From);
  TStripState st;
  TStripVertices out(painter);
  painter.Begin(EScenePrim::LineStrip, args.WidthPx, 0);
  const TVecCmd* run = nullptr;
  int runFirst = 0, runEnd = 0;
  for (int a = args.From; a < args.To; a += step) {
    if ((a & (kClickCheckEvery - 1)) == 0 && !painter.Moving() && painter.ClickPending()) {
      out.Flush();
      painter.End();
      return false;
    }
    if (a >= runEnd) {
      runFirst = a;
      runEnd = a + source.Run(a, run);
      if (runEnd <= a) continue;
    }
    const TVecCmd& cmd = run[a - runFirst];
    if (a + kAhead < runEnd) __builtin_prefetch(&run[a + kAhead - runFirst]);
    if (cmd.IsSpecial()) continue;
    const bool done = args.AllDone || a <= args.DoneUpTo;
    const bool rapid = cmd.IsRapid();
    const bool sel = hasSel && a >= args.SelFirst && a <= args.SelLast;
    bool change = st.First || done != st.WasDone || rapid != st.WasRapid || sel != st.WasSel;
    if (diveMode) dives.Advance(a, change);
    if (loadMode && st.LoadEnded) {
      st.LoadEnded = false;
      st.Load = 0;
      change = true;
    }
    if (change) {
      // The previous colour runs up to this point; the new one starts from it.
      if (!st.First) out.AddStart(cmd);
      if (loadMode)
        out.Color(LoadPathColor(args.Fade, st.Load, scale.Base, scale.FullScale, done, rapid));
      else
        out.Color(diveMode && dives.InMark() ? DiveMarkColor(dives.Kind())
                                             : PathColor(args.Fade, done, rapid, sel, hasSel));
    }
    out.AddStart(cmd);
    st.First = false;
    st.WasDone = done;
    st.WasRapid = rapid;
    st.WasSel = sel;
    if (!loadMode) continue;
    samples.SkipBefore(a);
    const TSpndA* s = samples.Cur();
    if (!s || s->Cmd != a) continue;
    // The samples lie on the way to the next command, which may sit outside this run.
    const TVecCmd start = cmd;
    TVecCmd next = start;
    if (a + 1 < runEnd) {
      next = run[a + 1 - runFirst];
    } else if (const TVecCmd* n = source.Cmd(a + 1)) {
      next = *n;
      runEnd = a;  // the run's window may have moved
    }
    for (; s && s->Cmd == a; s = samples.Cur()) {
      double p[3];
      SamplePoint(start, next, *s, p);
      // Each piece from a sample's point on shows the load reported there.
      out.Add(p);
      st.Load = s->Load();
      out.Color(LoadPathColor(args.Fade, st.Load, scale.Base, scale.FullScale, done, rapid));
      out.Add(p);
      samples.Next();
    }
    st.LoadEnded = !samples.Cur();
  }
  if (const TVecCmd* last = args.To > args.From ? source.Cmd(args.To - 1) : nullptr)
    out.AddStart(*last);
  out.Flush();
  painter.End();
  return true;
}
