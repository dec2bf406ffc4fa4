/*
 * Checks a typed grain strength and takes edited view options into XOptions. Take raises a flag
 * only for a value that differs, so the returned flags tell the caller which redraws are due.
 */
#include "views/settings/stone_view_settings.h"

#include <cstdlib>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/stone_preview/stone_preview.h"
#include "raster/stone/stone_simulation.h"

namespace {

// Copies one field, noting a change.
void Take(int& into, int from, bool& changed) {
  if (into == from) return;
  into = from;
  changed = true;
}

}  // namespace

bool ParseStoneNoise(const std::string& text, int& value) {
  size_t begin = text.find_first_not_of(' ');
  size_t end = text.find_last_not_of(' ');
  if (begin == std::string::npos) return false;
  const std::string digits = text.substr(begin, end - begin + 1);
  // Only spaces are trimmed, and a sign is refused. Two digits at most keep atoi within range, and
  // "06" still reads as 6.
  if (digits.empty() || digits.size() > 2) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  const int v = std::atoi(digits.c_str());
  if (v > STONE_QUALITY_MAX) return false;
  value = v;
  return true;
}

TStoneViewApplied ApplyStoneViewSettings(const TOptions& edited) {
  TStoneViewApplied r;
  TOptions& o = XOptions;
  if (o.ExtVRange != edited.ExtVRange) {
    o.ExtVRange = edited.ExtVRange;
    // IsStone() holds back only the restart; the new strength is stored either way.
    if (!IsStone()) {
      SetStonePreviewDirty(true);
      r.PreviewRestarted = true;
    }
  }
  Take(o.CanvasColor, edited.CanvasColor, r.Changed);
  Take(o.StonePreviewQuality, edited.StonePreviewQuality, r.Changed);
  Take(o.IsMillShowScanPoints, edited.IsMillShowScanPoints, r.Changed);
  Take(o.IsMillShowZScan, edited.IsMillShowZScan, r.Changed);
  Take(o.IsMillShowScanTrace, edited.IsMillShowScanTrace, r.Changed);
  Take(o.IsShowCoordsToWpz, edited.IsShowCoordsToWpz, r.Changed);
  Take(o.IsMillShowZScanAllImg, edited.IsMillShowZScanAllImg, r.ScanSurfaceChanged);
  // Copied without raising a flag, so a change here alone is not reported.
  o.IsPixCoords = edited.IsPixCoords;
  // A vector layer's black shows white on a black canvas.
  if (gLayers) {
    // Runs on each call, changed or not, and after CanvasColor is stored, because the colours are
    // taken again for the new canvas.
    for (int s = 0; s < MAX_N_LAYERS; ++s) {
      TLayer& l = gLayers->GetLyr(s);
      if (l.IsUsed() && l.IsVector()) l.SetColor(l.Color);
    }
  }
  return r;
}
