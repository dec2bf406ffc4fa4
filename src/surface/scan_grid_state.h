#pragma once
// Whether a surface-scan profile is loaded, for commands that must not run over one. The scan
// grid keeps this state while it holds a profile.

// True while a scanned profile is loaded.
bool IsSurfaceScanLoaded();
// Notes that a profile was loaded or closed.
void SetSurfaceScanLoaded(bool loaded);
// Closes and deletes the loaded profile.
void DeleteSurfaceScan();
