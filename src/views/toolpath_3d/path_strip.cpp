#include "views/toolpath_3d/path_strip.h"

#include "toolpath/model/vec_cmd.h"
#include "views/gl/scene_painter.h"
#include "views/toolpath_3d/dive_mark_cursor.h"
#include "views/toolpath_3d/path_source.h"

namespace {

constexpr int kClickCheckEvery = 2048;

void SendStart(IScenePainter& painter, const TVecCmd& cmd) {
  painter.Vertex(cmd.X / 1000.0, cmd.Y / 1000.0, cmd.Z / 1000.0);
}

}  // namespace

int PathDetailStep(bool moving, int lastFullFrameMs) {
  if (!moving || lastFullFrameMs <= 40) return 1;
  return lastFullFrameMs / 40 + 1;
}

bool DrawPathStrip(IPathSource& source, IScenePainter& painter, const TPathStripArgs& args) {
  const int step = args.Step > 0 ? args.Step : 1;
  const bool hasSel = args.SelFirst >= 0 && args.SelLast >= args.SelFirst;
  const bool diveMode = args.From == 0 && step == 1 && source.DiveCount() > 0;
  TDiveMarkCursor dives(source);
  painter.Begin(EScenePrim::LineStrip, args.WidthPx, 0);
  bool first = true, wasDone = false, wasRapid = false, wasSel = false;
  for (int a = args.From; a < args.To; a += step) {
    if (a % kClickCheckEvery == 0 && !painter.Moving() && painter.ClickPending()) {
      painter.End();
      return false;
    }
    const TVecCmd* cmd = source.Cmd(a);
    if (!cmd || cmd->IsSpecial()) continue;
    const bool done = args.AllDone || a <= args.DoneUpTo;
    const bool rapid = cmd->IsRapid();
    const bool sel = hasSel && a >= args.SelFirst && a <= args.SelLast;
    bool change = first || done != wasDone || rapid != wasRapid || sel != wasSel;
    if (diveMode) dives.Advance(a, change);
    if (change) {
      // The previous colour runs up to this point; the new one starts from it.
      if (!first) SendStart(painter, *cmd);
      painter.Color(diveMode && dives.InMark() ? DiveMarkColor(dives.Kind())
                                               : PathColor(args.Fade, done, rapid, sel, hasSel));
    }
    SendStart(painter, *cmd);
    first = false;
    wasDone = done;
    wasRapid = rapid;
    wasSel = sel;
  }
  if (const TVecCmd* last = args.To > args.From ? source.Cmd(args.To - 1) : nullptr) {
    SendStart(painter, *last);
  }
  painter.End();
  return true;
}
