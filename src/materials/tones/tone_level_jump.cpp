/*
 * Works out which tone level becomes the selected one. ApplyToneLevel reads a number that counts
 * from 1, turns it into a level that counts from 0, picks the active curve and stores in
 * gTonesState what JumpToneLevel returns. The jump functions depend on their arguments alone, and
 * the curves are read here without being changed.
 */
#include "materials/tones/tone_level_jump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_marks.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"

namespace {

constexpr int TONE_LEVEL_MAX = AMP_TABLE_LEN - 1;

// The levels of the curve's node points from node k0 on, each node's level then its bend level.
std::vector<int> NodeLevels(const TAmpCurve& c, int k0) {
  std::vector<int> levels;
  for (int i = k0; i < std::min<int>(c.NAmpNodes, MAX_AMP_NODES); ++i) {
    const TAmpNode& n = c.AmpNodes[static_cast<size_t>(i)];
    levels.push_back(n.Level);
    if (n.BendLevel > 0) levels.push_back(n.BendLevel);
  }
  return levels;
}

int JumpBetweenNodes(int level, bool up, const TAmpCurve& c, int k0) {
  const std::vector<int> levels = NodeLevels(c, k0);
  if (levels.empty()) return level;
  if (up) {
    // Starting one above the level skips the node it stands on: with levels 0, 10, 40 and 255, up
    // from 10 gives 40. The first match is taken, so the list has to ascend.
    const int from = std::min(level + 1, TONE_LEVEL_MAX);
    for (int l : levels)
      if (l >= from) return l;
    return levels.back();
  }
  const int to = std::max(level - 1, k0);
  // The last level at or below the target wins; with none there, the level stays where it is.
  int found = level;
  for (int l : levels)
    if (l <= to) found = l;
  return found;
}

int JumpBetweenHandles(int level, bool up, bool rareOff) {
  if (up) return level == 0 ? 1 : TONE_LEVEL_MAX;
  if (level > 1) return 1;
  if (level == 1) return rareOff ? 1 : 0;
  return 0;
}

// The typed level number as an unsigned integer reads it, less one.
bool ReadTypedLevel(const std::string& text, long long& level) {
  unsigned long n = 0;
  if (std::sscanf(text.c_str(), "%lu", &n) != 1) return false;
  // The cap comes before the cast, so the later narrowing to int cannot overflow. A typed 0
  // becomes -1 and is clamped to level 0 afterwards.
  level = static_cast<long long>(std::min<unsigned long>(n, 1u << 20)) - 1;
  return true;
}

}  // namespace

int JumpToneLevel(int level, int delta, bool ctrl, bool nodeEditing, const TAmpCurve& curve,
                  bool rareOff) {
  // Delta is subtracted because negative means up: level 10 with delta -1 gives 11.
  if (!ctrl || delta == 0)
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(level) - delta, 0, TONE_LEVEL_MAX));
  level = std::clamp(level, 0, TONE_LEVEL_MAX);
  const bool up = delta < 0;
  if (nodeEditing) return JumpBetweenNodes(level, up, curve, rareOff ? 1 : 0);
  return JumpBetweenHandles(level, up, rareOff);
}

void ApplyToneLevel(int direct, int delta, double value, const TApplyInput& in) {
  long long typed = 0;
  if (direct) {
    if (!std::isfinite(value)) return ShowTonesValues(TSV_LEVEL);
    typed = std::llround(std::clamp(value, -1.0, 1e6)) - 1;
  } else if (!ReadTypedLevel(in.Text, typed)) {
    return ShowTonesValues(TSV_LEVEL);
  }
  const int from = static_cast<int>(typed);
  const TMaterial& m = gLayers->GetLyr(gLayers->CurSlot).Material;
  const TAmpCurve& curve = ActiveGraph() == 1 ? m.AC_P : m.AC_A;
  gTonesState.CurToneLevel =
      JumpToneLevel(from, delta, in.Ctrl, gTonesState.NodeEditing, curve, XOptions.IsRareOff != 0);
  ShowTonesValues(TSV_LEVEL | TSV_A | TSV_P | TSV_REPAINT);
}
