#include "views/toolpath_3d/relief_line.h"

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_records.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/model/vec_cmd.h"
#include "toolpath/spindle_load/spindle_load_shown.h"
#include "views/gl/scene_painter.h"
#include "views/toolpath_3d/dive_mark_cursor.h"
#include "views/toolpath_3d/path_colors.h"
#include "views/toolpath_3d/path_source.h"

namespace {

constexpr double kReliefLinePt = 2.0;
// The part of the pass already behind the current command.
constexpr float kBehindAlpha = 0.7f;

}  // namespace

bool PaintReliefLine(IScenePainter& p, IPathSource& src, int cur, double& zMinMm) {
  // The path coloured by the spindle's load has the pane to itself.
  if (IsSpindleLoadShown()) return false;
  if (!gDeepDive.HasDiveList() || !gDeepDive.HasPassIndex()) return false;
  const int index = gDeepDive.FindPassByCmd(gToolpath, cur, false);
  const TDivePass* pass = index >= 0 ? gDeepDive.GetPass(index) : nullptr;
  if (!pass) return false;
  zMinMm = pass->ZMin / 1000.0;
  TDiveMarkCursor dives(src);
  p.Begin(EScenePrim::LineStrip, p.Px(kReliefLinePt), 0);
  bool first = true, wasBehind = false;
  for (int a = pass->FirstCmd; a <= pass->LastCmd + 1; ++a) {
    const TVecCmd* c = src.Cmd(a);
    if (!c) break;
    if (c->IsSpecial()) continue;
    const bool behind = a < cur;
    bool change = first || behind != wasBehind;
    dives.Advance(a, change);
    if (change) {
      // The colour before runs up to this point; the new one starts from it.
      if (!first) p.Vertex(c->X / 1000.0, c->Y / 1000.0, c->Z / 1000.0);
      TRgba color = dives.InMark() ? DiveMarkColor(dives.Kind()) : kReliefLineColor;
      if (behind) color.A *= kBehindAlpha;
      p.Color(color);
    }
    p.Vertex(c->X / 1000.0, c->Y / 1000.0, c->Z / 1000.0);
    first = false;
    wasBehind = behind;
  }
  p.End();
  return true;
}
