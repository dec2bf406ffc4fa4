/*
 * Builds the start dialog's top line in two steps. The first gathers plain facts from the current
 * layer, toolpath, selection and request; the second joins string-table pieces from those facts
 * alone, so the wording depends on no global state but the loaded texts.
 */
#include "work/wstart/wstart_top_line.h"

#include <cstdio>

#include "common/frame/state_queries.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "raster/material/tones_layer.h"
#include "toolpath/model/toolpath.h"

namespace {

enum : int {
  TOPLINE_ENGRAVE = 333,
  TOPLINE_LASER = 749,
  TOPLINE_TONES = 448,
  TOPLINE_VECTOR = 748,
  TOPLINE_RASTER = 965,
  TOPLINE_SELECTION = 337,
  TOPLINE_WHOLE = 468,
  TOPLINE_REGION = 470,
  TOPLINE_MASK = 474,
  TOPLINE_FRAME = 475
};

// Fills one or two numbers into a loaded text, which must have matching integer placeholders; the
// result is cut at 199 characters.
std::string TopLineFormat(int id, int a, int b = 0) {
  char text[200];
  std::snprintf(text, sizeof text, LoadStr(id).c_str(), a, b);
  return text;
}

}  // namespace

TWStartTopLineFacts GatherWStartTopLineFacts(const TWorkStartDlgRequest& req) {
  TWStartTopLineFacts f;
  f.Laser = IsLaserEngrave();
  // Without a current layer the three layer facts stay false, and the line then names a raster
  // layer.
  if (const TLayer* layer = gLayers ? gLayers->GetLyrAt(-1) : nullptr) {
    f.TonesLayer = IsTonesEngraveLayer(layer->Material);
    f.VectorLayer = layer->IsVector();
    f.MaskUsed = layer->Mask.Height != 0 && layer->MaskState.IsMaskOn != 0;
  }
  f.Selection = req.SelVec;
  f.SelFirstLine = gToolpath.SelFirstLine;
  f.SelLastLine = gToolpath.SelLastLine;
  f.SelectionEmpty = IsSelectionEmpty();
  f.StartFrame = req.StartFrame;
  return f;
}

std::string MakeWStartTopLine(const TWStartTopLineFacts& f) {
  std::string line = LoadStr(f.Laser ? TOPLINE_LASER : TOPLINE_ENGRAVE);
  if (f.TonesLayer) line += LoadStr(TOPLINE_TONES);
  line += LoadStr(f.VectorLayer ? TOPLINE_VECTOR : TOPLINE_RASTER);
  if (f.Selection) {
    line += TopLineFormat(TOPLINE_SELECTION, f.SelFirstLine + 1, f.SelLastLine + 1);
  } else {
    line += LoadStr(f.SelectionEmpty ? TOPLINE_WHOLE : TOPLINE_REGION);
    if (f.MaskUsed) line += LoadStr(TOPLINE_MASK);
    // Frame 1 is the normal beginning, so only a later frame is mentioned.
    if (f.StartFrame > 1) line += TopLineFormat(TOPLINE_FRAME, f.StartFrame);
  }
  return line + ".";
}
