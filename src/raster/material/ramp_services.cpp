/*
 * Answers small questions about clearance, ramps and dot pictures from the options in force, and
 * marks changed offsets on the main frame. The ramp for a material goes through the feed-based
 * ramp in laser engraving and otherwise comes straight from the options.
 */
#include "raster/material/ramp_services.h"

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/frame/state_queries.h"
#include "raster/material/material.h"
#include "common/motion/calc_ramp_len.h"

int IsAutoClearance() {
  if (gMainFrame && XOptions.IsLaserEngrave) return XOptions.IsLaserSetGapAuto;
  return XOptions.IsSetAutoClrn;
}

int CalcRampLen(int feedMmMin, int emergency) {
  // The bool and the third argument select the overload of calc_ramp_len.h, so this call does not
  // recurse.
  return CalcRampLen(feedMmMin, emergency != 0, XOptions);
}

int GetRampLenFor(const TMaterial& material, int emergency) {
  if (XOptions.IsLaserEngrave) return CalcRampLen(material.V, emergency);
  return material.IsTurbo ? XOptions.AccRampTurboMkm : XOptions.AccRampMkm;
}

int IsDotMaterial(const TMaterial& material) {
  if (!IsEngraveMode()) return 0;
  switch (material.MtMode) {
    case MT_DOT:
    case MT_COMBINED: return 1;
    case MT_AMPLITUDE: return material.AmpRaster == 2 ? 1 : 0;
    default: return 0;
  }
}

void FlagLayerMargins(bool isLayoutDoc, int offsetX, int offsetY) {
  if (isLayoutDoc || !gMainFrame) return;
  if (offsetX > 0 || offsetY > 0) gMainFrame->SetStoneOfsChanged();
}
