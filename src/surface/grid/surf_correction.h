#pragma once
// The scanned surface applied to a path: the milling toolpath's commands, or a vector layer's,
// rewritten so that their Z follows the surface, long moves split where they cross its mesh.

class TLayer;

// Applies the surface to the milling toolpath, or to the layer lyr (-1 the current one) outside
// milling. IsCreate rebuilds the strips first; IsFixTrace is only logged; IsApply marks the
// corrected toolpath as the one in use. 1 on success.
int ApplyScanSurfToPath(int lyr, int IsCreate, int IsFixTrace, int IsApply);
// Writes the surface-corrected command list of the layer's path (null: the milling toolpath).
int SetControlPathToScanSurf(TLayer* layer);
