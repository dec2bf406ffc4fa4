/*
 * Gate shared by the layer commands; the pointers are tested first, so callers may use gLayers
 * once it passes.
 */
#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/layer_cmds/layer_cmds.h"
#include "document/layers/layer_table.h"

bool CanRunLyrCmd() {
  return gMainFrame && gLayers && XOptions.Mode == MD_ENGRAVE && gMainFrame->IsLayoutView();
}
