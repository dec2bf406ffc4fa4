// The tone curve's table and nodes: building the 256-entry table, checking, and node edits.

#include <algorithm>
#include <cstdint>

#include "common/math/rounding.h"
#include "common/units/units.h"
#include "raster/material/material.h"

namespace {

constexpr int MAX_LEVEL = 255;
constexpr int32_t MAX_NODE_VALUE = 50000;
constexpr int RESCALE_STEPS = 254;

bool InAmpRange(int64_t v) { return v >= gAmpScale.RawMin && v <= gAmpScale.RawMax; }

bool IsNodeValid(const TAmpNode& n) {
  return n.Level >= 0 && n.Level <= MAX_LEVEL && n.Value >= 0 && n.Value <= MAX_NODE_VALUE &&
         n.BendLevel >= 0 && n.BendLevel <= MAX_LEVEL && n.BendValue >= 0 &&
         n.BendValue <= MAX_NODE_VALUE;
}

// The parabola through the segment's ends and its bend point, rounded and kept between the
// ends' values.
void DrawParabola(TAmpTable& t, const TAmpNode& from, const TAmpNode& to) {
  const double x0 = from.Level, y0 = from.Value;
  const double x1 = from.BendLevel, y1 = from.BendValue;
  const double x2 = to.Level, y2 = to.Value;
  // Never zero here, because BuildTable calls this only when the bend level lies strictly between
  // the two end levels.
  const double denom = (x0 - x1) * (x0 - x2) * (x1 - x2);
  const double a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / denom;
  const double b = (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / denom;
  const double c =
      (x1 * x2 * (x1 - x2) * y0 + x2 * x0 * (x2 - x0) * y1 + x0 * x1 * (x0 - x1) * y2) / denom;
  const int32_t lo = std::min(from.Value, to.Value), hi = std::max(from.Value, to.Value);
  for (int x = from.Level; x <= to.Level; ++x) {
    const double y = a * x * x + b * x + c;
    // A bend value outside the ends' values makes the parabola overshoot; the clamp flattens that
    // part.
    t[static_cast<size_t>(x)] = std::clamp(RoundToInt(y), lo, hi);
  }
}

// Both ends come out exact and the division truncates: from 2500 at level 1 to 5500 at level 175,
// level 2 gets 2500 + 3000 * 1 / 174 = 2517. BuildTable has made sure that span is above 0.
void DrawLine(TAmpTable& t, const TAmpNode& from, const TAmpNode& to) {
  const int64_t span = to.Level - from.Level;
  const int64_t rise = int64_t{to.Value} - from.Value;
  for (int64_t k = 0; k <= span; ++k)
    t[static_cast<size_t>(from.Level + k)] = static_cast<int32_t>(from.Value + rise * k / span);
}

}  // namespace

// Redraws the table from the nodes, then either takes the bounds from the curve or fits the curve
// to the bounds. Without a table it does nothing, so MakeTable comes first. Node 0 gives entry 0
// alone: segments start at node 1, and levels that none covers keep their former entries until the
// rescaling.
void TAmpCurve::BuildTable(bool bounds) {
  if (!Table) return;
  TAmpTable& t = *Table;
  const int n = std::clamp(NAmpNodes, 0, MAX_AMP_NODES);
  t[0] = AmpNodes[0].Value;
  for (int i = 1; i + 1 < n; ++i) {
    const TAmpNode& from = AmpNodes[static_cast<size_t>(i)];
    const TAmpNode& to = AmpNodes[static_cast<size_t>(i) + 1];
    if (to.Level <= from.Level || from.Level < 0 || to.Level > MAX_LEVEL) continue;
    if (from.Level < from.BendLevel && from.BendLevel < to.Level)
      DrawParabola(t, from, to);
    else
      DrawLine(t, from, to);
  }
  if (n < 2) return;
  const int32_t first = AmpNodes[1].Value;
  const int32_t last = AmpNodes[static_cast<size_t>(n) - 1].Value;
  if (bounds) {
    SetP_A1 = first;
    SetP_Amax = last;
    return;
  }
  // Scales each entry by the ratio of two straight lines, one between the bounds and one between
  // the end nodes, which carries the curve's shape over. With end nodes 2500 and 7500 and bounds
  // 3000 and 6000, entry 128 (j = 127) has target 4500 and base 5000, so 5500 becomes 4950.
  for (int j = 0; j <= RESCALE_STEPS; ++j) {
    int32_t& e = t[static_cast<size_t>(j) + 1];
    const int64_t target = SetP_A1 + (int64_t{SetP_Amax} - SetP_A1) * j / RESCALE_STEPS;
    const int64_t base = first + (int64_t{last} - first) * j / RESCALE_STEPS;
    // A curve whose own values reach 0 has nothing to scale by: the entry takes the target.
    int64_t v = base != 0 ? RoundToInt(static_cast<double>(target) * e / static_cast<double>(base))
                          : target;
    v = std::max<int64_t>(v, SetP_A1);
    v = std::min<int64_t>(v, SetP_Amax);
    e = static_cast<int32_t>(v);
  }
  // Working down from the top, this lowers an entry to its upper neighbour, so entries 1..255
  // never fall as the level rises. Entry 0 stays apart.
  for (int k = MAX_LEVEL - 1; k >= 1; --k)
    t[static_cast<size_t>(k)] = std::min(t[static_cast<size_t>(k)], t[static_cast<size_t>(k) + 1]);
}

bool TAmpCurve::Check(int& err) const {
  // A code already in err is kept, but the result is still false.
  auto fail = [&err](int code) {
    if (err == MT_ERR_NONE) err = code;
    return false;
  };
  if (!InAmpRange(SetP_A1)) return fail(MT_ERR_SETP_A1);
  if (!InAmpRange(SetP_Amax)) return fail(MT_ERR_SETP_AMAX);
  if (NAmpNodes < 0 || NAmpNodes > MAX_AMP_NODES) return fail(MT_ERR_NAMPNODES);
  for (int i = 0; i < NAmpNodes; ++i)
    if (!IsNodeValid(AmpNodes[static_cast<size_t>(i)])) return fail(MT_ERR_AMPNODES);
  if (Table) {
    const TAmpTable& t = *Table;
    if (t[0] != 0 && !InAmpRange(t[0])) return fail(MT_ERR_CHECK_TABLE);
    for (size_t i = 1; i < t.size(); ++i)
      if (!InAmpRange(t[i])) return fail(MT_ERR_CHECK_TABLE);
  }
  return true;
}

// The first node in order that has the level, as its own or as its bend, wins. isBend is left
// untouched when nothing is found.
int TAmpCurve::FindNode(int level, int& isBend) const {
  if (level < 0 || level > MAX_LEVEL) return -1;
  const int n = std::clamp(NAmpNodes, 0, MAX_AMP_NODES);
  for (int i = 0; i < n; ++i) {
    const TAmpNode& node = AmpNodes[static_cast<size_t>(i)];
    if (node.Level == level || node.BendLevel == level) {
      isBend = node.Level == level ? 0 : 1;
      return i;
    }
  }
  return -1;
}

// A segment owns its upper end but not its lower one: with nodes at 0, 1, 175 and 255, level 175
// gives 1 and level 176 gives 2.
int TAmpCurve::FindSegment(int level) const {
  if (level < 2 || level > MAX_LEVEL) return -1;
  const int n = std::clamp(NAmpNodes, 0, MAX_AMP_NODES);
  for (int i = 0; i + 1 < n; ++i)
    if (AmpNodes[static_cast<size_t>(i)].Level < level &&
        level <= AmpNodes[static_cast<size_t>(i) + 1].Level)
      return i;
  return -1;
}

// Replaces a node of the same level, even in a full list, or shifts the higher ones up. A level
// above the last node is refused, so the list cannot grow at its end. The table stays as it was
// until BuildTable runs.
int TAmpCurve::InsertNode(const TAmpNode& node) {
  if (node.Level < 0 || node.Level > MAX_LEVEL || node.Value < 0 || node.Value > MAX_NODE_VALUE)
    return -1;
  const int n = std::clamp(NAmpNodes, 0, MAX_AMP_NODES);
  for (int i = 0; i < n; ++i) {
    TAmpNode& at = AmpNodes[static_cast<size_t>(i)];
    if (at.Level == node.Level) {
      at = node;
      return i;
    }
    if (at.Level > node.Level) {
      if (n >= MAX_AMP_NODES) return -1;
      std::copy_backward(AmpNodes.begin() + i, AmpNodes.begin() + n, AmpNodes.begin() + n + 1);
      AmpNodes[static_cast<size_t>(i)] = node;
      NAmpNodes = n + 1;
      return i;
    }
  }
  return -1;
}

bool TAmpCurve::DeleteNode(int i) {
  const int n = std::clamp(NAmpNodes, 0, MAX_AMP_NODES);
  if (i < 0 || i >= n) return false;
  std::copy(AmpNodes.begin() + i + 1, AmpNodes.begin() + n, AmpNodes.begin() + i);
  // The freed slot is reset because WriteCurve stores every slot, used or not.
  AmpNodes[static_cast<size_t>(n) - 1] = TAmpNode{};
  NAmpNodes = n - 1;
  return true;
}
