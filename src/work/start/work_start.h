#pragma once
// The three start commands of the main frame and their common gate. Each decides which task to
// start from the work mode and the document, asks its questions and calls PrepareStartWork,
// which refuses while a machine command runs, runs the checks of the chosen trace, reads the
// machine position and hands over to ProcessStartWork. User-interface thread only; a refusal
// leaves no machine command running and shows at most one message.

#include <cstdint>

// "Start" (F9), in every work mode.
void OnWorkStart();
// "Move along contour" (Ctrl-F9).
void OnMoveAlongContour();
// "Scan workpiece surface..." (Ctrl-U).
void OnScanSurface();
// Milling of the toolpath selection; 1 started, 0 refused.
int StartMillWork();
// traceId: TR_* or -1; minfCmdStart: the MINF_* query the start dialog's Start runs; flags:
// the move flags passed on (CHKABS, CONTBACK, SELVEC read here); startFrame below 1 means 1.
// 1 when the first machine command was started (or a dialog took over), else 0.
int PrepareStartWork(int32_t traceId, int32_t minfCmdStart, uint32_t flags, int32_t startFrame);
// The work layer's raster trace is built and current, waiting for it behind the wait box.
int CheckWorkTrace();
