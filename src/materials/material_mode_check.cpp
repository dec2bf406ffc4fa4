/*
 * Decides from the method, the document, the machine and the turbo flag whether a method is
 * allowed, and can show the refusal.
 */
#include "materials/material_mode_check.h"

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "raster/material/material.h"

namespace {

constexpr int MSG_MODE_NOT_SUPPORTED = 576;
constexpr int MSG_MODE_NOT_FOR_TURBO = 977;
constexpr int CAPTION_WARNING = 811;

}  // namespace

// The first matching test wins: the amplitude method in turbo on a laser machine gives 576, not
// 977.
int CheckMaterialMode(int mode, bool isTurbo) {
  if (mode == MT_COMBINED && gLayers && gLayers->IsLayout) return MSG_MODE_NOT_SUPPORTED;
  if ((mode == MT_AMPLITUDE || mode == MT_COMBINED) && IsLaserEngrave()) return MSG_MODE_NOT_SUPPORTED;
  if (mode == MT_AMPLITUDE && isTurbo) return MSG_MODE_NOT_FOR_TURBO;
  return 0;
}

bool CheckMaterialModeMsg(int mode, bool isTurbo) {
  const int msg = CheckMaterialMode(mode, isTurbo);
  if (msg) ErrorWinId(msg, CAPTION_WARNING);
  return msg == 0;
}
