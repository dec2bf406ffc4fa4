#pragma once
// The core's own implementations of the seams through which a lower folder asks a higher one
// that is already built: the trace set (trace/) and the work thread (link/services/,
// link/work_state/) answer the layer table, and the work execution gives the status bar's idle
// text (ShowReadyPrompt) its whole rule. The program installs them at start-up and the tests in
// their main, so that the layer table works with the real trace set and work thread; the seams
// of subsystems not built yet keep their do-nothing versions (docs/stand-ins.md).

// Installs every one of them; calling it again changes nothing.
void InstallCoreServices();
