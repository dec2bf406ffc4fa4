#pragma once
// What the status bar says about the raster trace: its progress beside the stone preview's in
// the state pane, and once the trace of the current layer is ready, whether it uses cells and
// how much time they save.

#include <string>

// "T:%d%% S:%d%%" with the trace's done percent and the preview's; blank (924) with neither a
// trace nor a preview; "READY" (926) when both are ready.
std::string FormatTracePaneText(int previewPercent, bool previewReady);
// For the ready trace of the layer in the slot: "Cells ON (...)" (114) with the trace's line
// count and the time the cells save, or "Cells OFF." (115). Empty for a trace that is not
// ready or belongs to another layer.
std::string FormatCellsInfo(int slot);
