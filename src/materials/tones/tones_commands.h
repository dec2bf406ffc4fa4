#pragma once
// The Materials panel's buttons that act on their own: turbo, node editing of the curve,
// "Save..." and "List...".

// Turbo (impact heads, dot method only): switching it on first asks warning 720 while the
// options' IsShowWarnTurbo is on; then IsTurbo flips, the clearance becomes 0.35 mm, turbo on
// sets two passes, and the speeds are normalised. False when nothing changed.
bool OnTurbo();

// Node editing of the graph on or off, unless the Frames panel holds the layers.
void OnEditCurve();

// "Save...": curve editing ends, the "Save material" dialog runs, and a saved material that
// shapes the picture otherwise builds it again.
void OnSave();

// "List...": curve editing ends, then the materials list of raster materials.
void OnList();
