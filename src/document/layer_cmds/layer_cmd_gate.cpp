#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/layer_cmds/layer_cmds.h"
#include "document/layers/layer_table.h"

// The workpiece layout view is not built yet (docs/stand-ins.md): in the engraving mode the
// commands act as though it were shown.
bool CanRunLyrCmd() { return gMainFrame && gLayers && XOptions.Mode == MD_ENGRAVE; }
