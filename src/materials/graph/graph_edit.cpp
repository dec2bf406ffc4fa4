/*
 * Turns mouse presses, moves and releases into changes of the current layer's curves or tone
 * groups, and tells the caller through TGraphUpdate what to repaint. Press picks the mode by
 * setting Dragging or Painting, Move follows that mode or merely reports what lies under the
 * mouse, and Release finishes it. Hit tests run on a copy of the material, while points are added
 * and removed on the layer itself under the work lock. After a curve edit SetAmpCurve is called
 * for the active curve and the material is marked modified.
 */
#include "materials/graph/graph_edit.h"

#include <algorithm>
#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"
#include "materials/graph/curve_points.h"
#include "materials/graph/graph_status.h"
#include "materials/graph/tone_groups.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"
#include "raster/material/material_marks.h"

namespace {

// The current layer when it is a used raster layer, else null.
TLayer* GraphEditLayer() {
  if (!gLayers) return nullptr;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  return l.IsUsed() && !l.IsVector() ? &l : nullptr;
}

// A copy of the layer's material, taken under the work lock: the work thread reads the tables.
TMaterial GraphEditCopy(const TLayer& l) {
  // The lock is held only while copying, so callers can test and compare the copy without blocking
  // the work thread.
  std::lock_guard lock(gWorkThread.WorkLock);
  return l.Material;
}

TAmpCurve& GraphEditCurve(TMaterial& m, int curve) { return curve == 1 ? m.AC_P : m.AC_A; }
const TAmpCurve& GraphEditCurve(const TMaterial& m, int curve) {
  return curve == 1 ? m.AC_P : m.AC_A;
}

// The level is clamped to the table, but the table itself must exist: callers check HasTable
// first.
int GraphEditTableAt(const TAmpCurve& c, int level) {
  return (*c.Table)[static_cast<size_t>(std::clamp(level, 0, AMP_TABLE_LEN - 1))];
}

// The selected level becomes the one clicked; the panel shows its values.
void GraphSelectLevel(int level, TGraphUpdate& u) {
  // A level of -1, which a hit test gives when a point was caught, selects nothing.
  if (level < 0 || level == gTonesState.CurToneLevel) return;
  gTonesState.CurToneLevel = level;
  PanelServices().UpdateToolDlgs(PANEL_TONES, TSV_LEVEL | TSV_A | TSV_P);
  u.Graph = true;
}

}  // namespace

// A press either grabs the point under the mouse, adds one and grabs it, or just selects the level
// clicked. Geometry must be up to date, since every pixel is converted through it.
TGraphUpdate TToneGraphEdit::Press(int x, int y, bool shift, bool ctrl) {
  // Both modes are cleared first, so a press that starts nothing leaves nothing for Move and
  // Release to continue.
  Dragging = false;
  Painting = false;
  TLayer* l = GraphEditLayer();
  if (!l) return {};
  if (shift) return PressShift(x, y);

  const int active = ActiveGraph();
  const TMaterial m = GraphEditCopy(*l);
  const TAmpCurve& c = GraphEditCurve(m, active);
  const bool editing = gTonesState.NodeEditing;
  const TGraphHit hit = HitTestGraph(Geometry, c, editing, x, y);
  const uint32_t cls = ClassifyGraphPoint(hit.Level, hit.Hit, hit.Node, ctrl, c.NAmpNodes);

  TGraphUpdate u;
  int grabbed = -1;
  if (cls == GRAPH_CLASS_GRAB) {
    const TAmpNode& node = c.AmpNodes[static_cast<size_t>(hit.Node)];
    // A bend point has its own level, and that one is selected rather than the level of the node
    // it belongs to.
    grabbed = editing && hit.IsBend ? node.BendLevel : node.Level;
  } else if (cls == GRAPH_CLASS_ADD && AddPoint(hit.Level, y, ctrl)) {
    grabbed = hit.Level;
  }
  if (grabbed >= 0) {
    // StartDrag has to come before the status text, which uses the members Dx and Dy it sets.
    // Taking them off the mouse position gives the point itself, so the text shows the point's
    // value even when it was caught a few pixels off.
    StartDrag(y, hit.Dx, hit.Dy, u);
    GraphSelectLevel(grabbed, u);
    const bool combined = m.MtMode == MT_COMBINED;
    u.HasStatus = true;
    u.Status = ShowGraphStatus(Geometry, x - Dx, y - Dy, true, combined);
  } else if (Geometry.Contains(x, y) && hit.Node < 0) {
    GraphSelectLevel(hit.Level, u);
  }
  return u;
}

// Called only after Press has found a usable current layer, so gLayers is not tested again.
TGraphUpdate TToneGraphEdit::PressShift(int x, int y) {
  if (!XOptions.IsShowHalftones || !Geometry.Contains(x, y)) return {};
  // While a job works on this very layer with tone engraving on, its groups can't be repainted.
  if (GetBusyLyrSlot() == gLayers->CurSlot && XOptions.IsTonesEngrave) return {};
  const TMaterial m = GraphEditCopy(gLayers->GetLyr(gLayers->CurSlot));
  const int level = Geometry.Level(x);
  // The first group decides for the whole stroke: starting on a clear group sets all groups
  // crossed, starting on a set one clears them. A start at level 0 always clears.
  PaintValue = level >= 1 && !IsToneGroupSet(level, m.SelTones0, m.SelTones1);
  Painting = true;
  // Rounds down to the group's first level, so level 13 gives 12.
  PaintStart = level / 4 * 4;
  TGraphUpdate u;
  if (level > 0) u.Graph = PaintToneGroup(level, PaintValue);
  return u;
}

// The new point goes into the segment that holds the level. Returning false leaves the curve as it
// was, and Press then starts no drag.
bool TToneGraphEdit::AddPoint(int level, int y, bool ctrl) {
  const int active = ActiveGraph();
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    TAmpCurve& c = GraphEditCurve(l.Material, active);
    const int k = c.FindSegment(level);
    // Segment 0, which begins at the level 0 node, takes no new points.
    if (k <= 0 || !c.HasTable()) return false;
    TAmpNode& from = c.AmpNodes[static_cast<size_t>(k)];
    // A bend point on the next node's own level would bend nothing.
    if (level >= c.AmpNodes[static_cast<size_t>(k) + 1].Level) return false;
    // With Ctrl the bend point takes the mouse row's snapped value and replaces any bend the
    // segment already had.
    if (ctrl) {
      from.BendLevel = level;
      from.BendValue = Geometry.Raw(y, true, false);
    } else {
      // The bend is saved before the insertion and then goes to the half it falls in. With nodes
      // at 31 and 255 and a bend at 100, a node added at 63 takes over the bend and node 31 loses
      // it; a bend at 40 would stay with node 31.
      const int bendLevel = from.BendLevel, bendValue = from.BendValue;
      // The node takes the table's value, not the mouse row, so it starts on the existing curve.
      // The hit test's Dy covers the difference during the drag.
      const int i = c.InsertNode({level, GraphEditTableAt(c, level), 0, 0});
      if (i < 0) return false;
      if (bendLevel > level) {
        TAmpNode& added = c.AmpNodes[static_cast<size_t>(i)];
        added.BendLevel = bendLevel;
        added.BendValue = bendValue;
        TAmpNode& before = c.AmpNodes[static_cast<size_t>(k)];
        before.BendLevel = 0;
        before.BendValue = 0;
      }
    }
  }
  SetAmpCurve(active, true, false);
  MaterialTables().SetMtModified(1);
  return true;
}

void TToneGraphEdit::StartDrag(int y, int dx, int dy, TGraphUpdate& u) {
  Dragging = true;
  FirstMove = true;
  Dx = dx;
  Dy = dy;
  LastY = y;
  u.Graph = true;
}

// Without a drag or a stroke this changes no material; it keeps the indicator and the status text
// in step with the mouse.
TGraphUpdate TToneGraphEdit::Move(int x, int y, bool ctrl) {
  if (Painting) return MovePaint(x, y);
  if (Dragging) return MoveDrag(x, y);
  TLayer* l = GraphEditLayer();
  if (!l) return {};
  const TMaterial m = GraphEditCopy(*l);
  const TAmpCurve& c = GraphEditCurve(m, ActiveGraph());
  if (!c.HasTable()) return {};
  TGraphUpdate u;
  const TGraphHit hit = HitTestGraph(Geometry, c, gTonesState.NodeEditing, x, y);
  const uint32_t cls = ClassifyGraphPoint(hit.Level, hit.Hit, hit.Node, ctrl, c.NAmpNodes);
  // The indicator is repainted only when its class changes, not on every move.
  if (cls != IndicatorColor) {
    IndicatorColor = cls;
    u.Indicator = true;
  }
  u.HasStatus = true;
  u.Status = ShowGraphStatus(Geometry, x, y, false, m.MtMode == MT_COMBINED);
  return u;
}

// Each move paints the whole run from the starting group to the mouse, so a fast move leaves no
// gaps. Groups painted earlier stay painted when the mouse turns back.
TGraphUpdate TToneGraphEdit::MovePaint(int x, int y) {
  int to = 0;
  if (Geometry.Contains(x, y))
    to = Geometry.Level(x) / 4 * 4;
  else if (x >= Geometry.Graph.right)
    to = 252;
  TGraphUpdate u;
  // Starting at 12 with the mouse at level 30, the run is 12, 16, 20, 24 and 28. Group 0 is passed
  // as level 1, which lies in the same group.
  for (int level = std::min(PaintStart, to); level <= std::max(PaintStart, to); level += 4)
    if (PaintToneGroup(std::max(level, 1), PaintValue)) u.Graph = true;
  return u;
}

TGraphUpdate TToneGraphEdit::MoveDrag(int x, int y) {
  TGraphUpdate u;
  if (FirstMove) {
    FirstMove = false;
    LastY = y;
    return u;
  }
  TLayer* l = GraphEditLayer();
  if (!l) return u;
  const bool combined = GraphEditCopy(*l).MtMode == MT_COMBINED;
  const int active = ActiveGraph();
  const bool editing = gTonesState.NodeEditing;
  // The grab offset is taken off, so the point keeps its distance from the mouse instead of
  // jumping to it.
  const int level = Geometry.Level(x - Dx);
  // Only level 0 of a combined material may be dragged down to 0; elsewhere the raw minimum is the
  // floor.
  const int value = Geometry.Raw(y - Dy, true, level == 0 && combined);
  if (MoveCurvePoint(active, level, value, y - LastY)) {
    // The two flags swap with the mode, so node editing and handle dragging ask SetAmpCurve for
    // different work.
    SetAmpCurve(active, editing, !editing);
    u.Graph = true;
    if (editing) {
      u.HasStatus = true;
      u.Status = ShowGraphStatus(Geometry, x - Dx, y - Dy, true, combined);
    }
  }
  if (IndicatorColor != GRAPH_CLASS_GRAB) {
    IndicatorColor = GRAPH_CLASS_GRAB;
    u.Indicator = true;
  }
  MaterialTables().SetMtModified(1);
  LastY = y;
  return u;
}

// Press sets at most one of the two modes, so at most one of these branches runs.
TGraphUpdate TToneGraphEdit::Release(int x, int y) {
  TGraphUpdate u;
  if (Dragging) ReleaseDrag(x, y, u);
  if (Painting) ReleasePaint();
  return u;
}

void TToneGraphEdit::ReleaseDrag(int x, int y, TGraphUpdate& u) {
  Dragging = false;
  // Outside node editing a release only ends the drag; no point is removed.
  if (!gTonesState.NodeEditing) return;
  const int active = ActiveGraph();
  TLayer* l = GraphEditLayer();
  // With the graph's right edge at 300 and a margin of 16, a release at x = 315 keeps the point
  // and one at 316 removes it.
  if (l && !Geometry.ContainsWidened(x, y, GRAPH_REMOVE_MARGIN)) {
    bool removed = false;
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      TAmpCurve& c = GraphEditCurve(l->Material, active);
      int isBend = 0;
      // The point is looked up by the selected level, which Press set to the level of the grabbed
      // point.
      const int k = c.FindNode(gTonesState.CurToneLevel, isBend);
      // Node 0, "A2" and "Amax" stay; a bend point of any node between them may go.
      if (k > 0 && k < c.NAmpNodes - 1) {
        TAmpNode& node = c.AmpNodes[static_cast<size_t>(k)];
        if (isBend) {
          node.BendLevel = 0;
          node.BendValue = 0;
          removed = true;
        } else if (k >= 2) {
          removed = c.DeleteNode(k);
        }
      }
    }
    if (removed) {
      SetAmpCurve(active, true, true);
      MaterialTables().SetMtModified(1);
      u.Graph = true;
      // The selected level's values may have changed with the removal, so the panel refreshes the
      // active curve's part.
      PanelServices().UpdateToolDlgs(PANEL_TONES,
                                     static_cast<uint32_t>(GetActiveGraphUpdateFlag()));
    }
  }
  // The running job takes the curve edited in node editing mode now that the drag is over.
  OrChangeFlags(active == 1 ? MTH_TONES1 : MTH_TONES0);
}

// Compares the layer's painted groups with its material's entry in table set 0 and adjusts only
// the MTD_TONES bit, leaving other differences alone. Painting back to the stored selection clears
// the bit again.
void TToneGraphEdit::ReleasePaint() {
  Painting = false;
  TLayer* l = GraphEditLayer();
  if (!l || l->MaterialIndex < 0) return;
  TMaterialTables& tables = MaterialTables();
  const TMaterialSet& s = tables.Set(0);
  // An index past the set's count has no entry to compare with.
  if (l->MaterialIndex >= s.Count) return;
  const TMaterial& e = s.Materials[static_cast<size_t>(l->MaterialIndex)];
  const TMaterial m = GraphEditCopy(*l);
  if (m.SelTones0 != e.SelTones0 || m.SelTones1 != e.SelTones1)
    tables.MtDiffMask |= MTD_TONES;
  else
    tables.MtDiffMask &= ~MTD_TONES;
  PanelServices().UpdateToolDlgs(PANEL_TONES, TSV_ALL);
}
