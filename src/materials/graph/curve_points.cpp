/*
 * Turns a drag in the graph into a changed tone curve: the point at the selected level is found,
 * its new level and value are limited by its neighbours, and the curve's table is rebuilt. Outside
 * node editing only node 0 and the two bounds, SetP_A1 and SetP_Amax, can move; in node editing
 * the nodes and their bends do. Materials are changed under the work thread's lock. SetAmpCurve
 * takes that lock itself, so its callers here release it first, and the panel is updated after it
 * is released.
 */
#include "materials/graph/curve_points.h"

#include <algorithm>
#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"
#include "materials/legend/legend_values.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"
#include "raster/material/material_marks.h"
#include "work/frame/work_frame.h"

namespace {

// Every number other than 1 selects AC_A.
TAmpCurve& CurveOf(TMaterial& m, int curve) { return curve == 1 ? m.AC_P : m.AC_A; }
const TAmpCurve& CurveOf(const TMaterial& m, int curve) { return curve == 1 ? m.AC_P : m.AC_A; }

int TableAt(const TAmpCurve& c, int level) {
  // The curve must have a table, which the callers test beforehand; a level outside it reads the
  // nearest end.
  return (*c.Table)[static_cast<size_t>(std::clamp(level, 0, AMP_TABLE_LEN - 1))];
}

uint32_t CurveValueBit(int curve) { return curve == 1 ? TSV_P : TSV_A; }

// The value kept within lo..hi; a range whose ends cross keeps its lower end.
int CurveWithin(int value, int lo, int hi) { return std::clamp(value, lo, std::max(lo, hi)); }

// Stores value into field when it moves the way the mouse moved; true when the field changed.
bool StoreValue(int32_t& field, int value, int dir) {
  // Raw values grow upward while dir grows downward, so a product above zero means the value would
  // go against the mouse. From 100 to 120 with dir -5 gives -100 and is stored; with dir 5 it
  // gives 100 and is refused.
  if (dir * (value - field) > 0 || value == field) return false;
  field = value;
  return true;
}

// The level and value of a point between lower and upper, its value kept within the table's
// values there. False when the room is too narrow to move.
bool MoveBetween(const TAmpCurve& c, int lower, int upper, int& level, int& value) {
  // The limits arrive already 3 levels inside the neighbours. Neighbours at 100 and 108 leave 103
  // to 105, too narrow to move; they must be at least 9 levels apart.
  if (upper - lower < 3) return false;
  level = std::clamp(level, lower, upper);
  const int lo = TableAt(c, lower), hi = TableAt(c, upper);
  // The table may fall between the two levels, so its ends are put in order before they serve as
  // limits.
  value = std::clamp(value, std::min(lo, hi), std::max(lo, hi));
  return true;
}

// The move itself, on the curve of the layer's material; 1 when something changed. level
// comes in as the level asked for and goes out as the point's level after the move.
int MovePoint(TAmpCurve& c, int cur, int& level, int raw, int dir) {
  int isBend = 0;
  const int k = c.FindNode(cur, isBend);
  if (k < 0 || !c.HasTable()) return 0;
  const int wanted = level;
  // Paths that leave the level alone report the current one; only the moves that shift a point put
  // a new level here.
  level = cur;
  const int last = c.NAmpNodes - 1;
  TAmpNode& node = c.AmpNodes[static_cast<size_t>(k)];
  if (k == 0 && !isBend) {
    if (XOptions.IsRareOff) return 0;
    // Node 0 may not rise above the table's entry for level 1.
    const bool moved = StoreValue(node.Value, CurveWithin(raw, 0, TableAt(c, 1)), dir);
    return moved ? 1 : 0;
  }
  if (!gTonesState.NodeEditing) {
    // Only the bounds move here; the table is stretched between them afterwards.
    if (isBend) return 0;
    // With a single node after node 0, that node is both first and last, and the lower bound is
    // the one that moves.
    if (k == 1)
      StoreValue(c.SetP_A1,
                 CurveWithin(raw, std::max(c.AmpNodes[0].Value, gAmpScale.RawMin), c.SetP_Amax),
                 dir);
    else if (k == last)
      StoreValue(c.SetP_Amax, CurveWithin(raw, c.SetP_A1, gAmpScale.RawMax), dir);
    return 1;
  }
  if (isBend) {
    // A bend lies between its node and the next one, so the last node has no range for it.
    if (k >= last) return 0;
    int lvl = wanted, value = raw;
    if (!MoveBetween(c, node.Level + 3, c.AmpNodes[static_cast<size_t>(k + 1)].Level - 3, lvl,
                     value))
      return 0;
    // The level can move even when the direction test refuses the value, so either one counts as a
    // change.
    const bool stored = StoreValue(node.BendValue, value, dir);
    const bool movedLevel = lvl != node.BendLevel;
    node.BendLevel = lvl;
    level = lvl;
    return stored || movedLevel ? 1 : 0;
  }
  // k is at least 1 here, because node 0 and the bends have returned above.
  const TAmpNode& prev = c.AmpNodes[static_cast<size_t>(k - 1)];
  // These two nodes keep their level and move in value only. Where a bend exists (BendLevel above
  // 0) it is the nearer neighbour, so its value is the limit instead of that of the node beyond.
  if (k == 1 || k == last) {
    int lo = 0, hi = 0;
    if (k == 1) {
      lo = c.AmpNodes[0].Value;
      hi = node.BendLevel > 0 ? node.BendValue
                              : (last >= 2 ? c.AmpNodes[2].Value : gAmpScale.RawMax);
    } else {
      lo = prev.BendLevel > 0 ? prev.BendValue : prev.Value;
      hi = gAmpScale.RawMax;
    }
    return StoreValue(node.Value, CurveWithin(raw, lo, hi), dir) ? 1 : 0;
  }
  // With the previous node at level 60 bent at 80, and the next node at 120, a node without a bend
  // of its own may go from 83 to 117.
  const int lower = (prev.BendLevel > 0 ? prev.BendLevel : prev.Level) + 3;
  const int upper =
      (node.BendLevel > 0 ? node.BendLevel : c.AmpNodes[static_cast<size_t>(k + 1)].Level) - 3;
  int lvl = wanted, value = raw;
  if (!MoveBetween(c, lower, upper, lvl, value)) return 0;
  const bool stored = StoreValue(node.Value, value, dir);
  const bool movedLevel = lvl != node.Level;
  node.Level = lvl;
  level = lvl;
  return stored || movedLevel ? 1 : 0;
}

}  // namespace

bool IsToneLevelEditable(int level, const TMaterial& m) {
  if (level == 0 && (XOptions.IsRareOff || IsLaserEngrave())) return false;
  if (!gTonesState.NodeEditing) return level == 0 || level == 1 || level == 255;
  const TAmpCurve& c = ActiveGraph() == 1 ? m.AC_P : m.AC_A;
  int isBend = 0;
  return c.FindNode(level, isBend) >= 0;
}

int MoveCurvePoint(int curve, int level, int raw, int dir) {
  if (!gLayers) return 0;
  const TLayer& cur = gLayers->GetLyr(gLayers->CurSlot);
  if (!cur.IsUsed() || cur.IsVector()) return 0;
  int changed = 0;
  int newLevel = gTonesState.CurToneLevel;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    TAmpCurve& c = CurveOf(gLayers->GetLyr(gLayers->CurSlot).Material, curve);
    newLevel = level;
    changed = MovePoint(c, gTonesState.CurToneLevel, newLevel, raw, dir);
  }
  if (!changed) return 0;
  uint32_t bits = TSV_REPAINT;
  if (gTonesState.NodeEditing && newLevel != gTonesState.CurToneLevel) {
    gTonesState.CurToneLevel = newLevel;
    bits |= TSV_LEVEL;
  }
  SetAmpCurve(ActiveGraph(), gTonesState.NodeEditing, false);
  PanelServices().UpdateToolDlgs(PANEL_TONES, bits | CurveValueBit(curve));
  return 1;
}

void SetAmpCurve(int curve, bool bounds, bool toMachine) {
  if (!gLayers) return;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  TMaterialTables& tables = MaterialTables();
  // A material of the layer's own has no entry to be compared with, yet the panel must show it
  // again; an index found in the set turns this on below.
  bool refresh = l.MaterialIndex == -2;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    TAmpCurve& c = CurveOf(l.Material, curve);
    // Must come before the comparison, which reads the new table.
    c.BuildTable(bounds);
    if (toMachine) OrChangeFlags(curve == 1 ? MTH_TONES1 : MTH_TONES0);
    const TMaterialSet& s = tables.Set(l.IsVector() ? 1 : 0);
    if (l.MaterialIndex >= 0 && l.MaterialIndex < s.Count) {
      const TAmpCurve& e = CurveOf(s.Materials[static_cast<size_t>(l.MaterialIndex)], curve);
      // Two curves without tables count as equal here, and one with a table against one without as
      // different.
      const bool sameTables = c.HasTable() && e.HasTable() ? TableAt(c, 1) == TableAt(e, 1) &&
                                                                 TableAt(c, 255) == TableAt(e, 255)
                                                           : c.HasTable() == e.HasTable();
      const bool same = sameTables && c.NAmpNodes == e.NAmpNodes;
      // The two bounds are marked together, so a difference in one of them, or in the node count
      // alone, marks both.
      const uint32_t bits = curve == 1 ? MTD_P1 | MTD_PMAX : MTD_A1 | MTD_AMAX;
      if (same)
        tables.MtDiffMask &= ~bits;
      else
        tables.MtDiffMask |= bits;
      refresh = true;
    }
  }
  if (refresh) PanelServices().UpdateToolDlgs(PANEL_TONES, TSV_REPAINT | CurveValueBit(curve));
}

void SyncCurveNodes(bool editing) {
  if (!gLayers) return;
  const int curve = ActiveGraph();
  if (editing) {
    std::lock_guard lock(gWorkThread.WorkLock);
    TAmpCurve& c = CurveOf(gLayers->GetLyr(gLayers->CurSlot).Material, curve);
    if (c.HasTable())
      for (int i = 1; i < std::min(c.NAmpNodes, MAX_AMP_NODES); ++i) {
        TAmpNode& n = c.AmpNodes[static_cast<size_t>(i)];
        // Read before SetAmpCurve rebuilds the table from the nodes; in the other order their old
        // values would shape the new curve.
        n.Value = TableAt(c, n.Level);
        if (n.BendLevel > 0) n.BendValue = TableAt(c, n.BendLevel);
      }
  }
  // Entering takes the bounds from the nodes and sends nothing; leaving stretches the table
  // between the bounds and marks it for a running job.
  SetAmpCurve(curve, editing, !editing);
  PanelServices().UpdateToolDlgs(PANEL_TONES, TSV_REPAINT | TSV_LEVEL | CurveValueBit(curve));
}

void EndCurveEditing(uint32_t bits, int slot, int curve) {
  if (!gLayers) return;
  const int cur = gLayers->CurSlot;
  TLayer& l = gLayers->GetLyr(slot < 0 ? cur : slot);
  if (!l.IsUsed() || l.IsVector()) return;
  if (curve < 0) curve = ActiveGraph();
  if ((slot < 0 || slot == cur) && WorkFrame().IsToolDlgOpen(PANEL_TONES)) {
    if (gTonesState.NodeEditing) {
      // Cleared first, because SyncCurveNodes expects the mode to be set already.
      gTonesState.NodeEditing = false;
      SyncCurveNodes(false);
    } else {
      SetAmpCurve(curve, false, true);
      PanelServices().UpdateToolDlgs(PANEL_TONES, bits);
    }
  } else {
    // SetAmpCurve works on the current layer only, so another slot's curve is rebuilt directly.
    // Here nothing is marked for a running job and the difference marks stay as they are.
    std::lock_guard lock(gWorkThread.WorkLock);
    CurveOf(l.Material, curve).BuildTable(false);
  }
  RefreshLegendValues();
}
