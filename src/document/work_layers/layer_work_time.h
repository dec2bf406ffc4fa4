#pragma once
// The layers' estimated work times and the marks that tell the user interface whose
// engraving frames or times changed. The trace thread and the user-interface thread both
// write them, under the trace set's lock; the user-interface thread shows them.

#include <cstdint>
#include <string>

// The total time as the dialog bar shows it after its caption: ": hh:mm", a started minute
// counting as a whole one; empty when the time is not positive.
std::string FormatWorkTimeText(int64_t totalMs);

// Takes and clears the frames-dirty mask in one locked step; then repaints the rows of the
// changed used layers (only that row when there is one), shows the current layer's time when
// it changed and refreshes the total.
void FlushLyrFramesDirty();
