#pragma once
// The timer period at which a job probes or engraves its row: from the material's dot
// frequency and raster step, or from the probing feed of a surface-grid scan, on the board of
// the options given.

class TOptions;
struct TMaterial;

// For a surface-grid trace (TR_SGRID): the period of the probing feed (MillScanVxLaser with a
// laser distance sensor, else MillScanVxTch) at the X motor step; 0 for a feed that is not
// positive. Otherwise the period of one raster step at the material's frequency, or 0 without
// a material or with a frequency or step that is not positive.
int GetScanTimerPeriod(const TMaterial* m, int traceKind, const TOptions& o);
