#pragma once
// The core's own implementations of the seams through which a lower folder asks a higher one
// that is already built: the trace set (trace/), the work thread (link/services/,
// link/work_state/), the toolpath (with its conversion of a DXF opened in milling), the undo
// record and the picture contour's driver (trace/workpiece/) answer the layer table, and the
// work execution gives the status bar's idle text (ShowReadyPrompt) its whole rule. The program
// installs them at start-up and the tests in
// their main, so that the layer table works with the real trace set and work thread. The
// window's own implementations are installed by InstallWindowServices (shell/ui/).

// Installs every one of them; calling it again changes nothing.
void InstallCoreServices();
