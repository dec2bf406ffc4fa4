#pragma once
// "Apply workpiece surface profile": a surface scanned with one toolpath laid under the loaded
// one, as the command does and as the deep-dive check does after its fix wrote a new program.

// The scan grid's file opened for the loaded toolpath, which must be another one than the grid
// was scanned with: 1223 without the file, 1228 when the grid is open already (both with the
// advice 1226, caption "Warning"); nothing without a toolpath.
void ApplySurfaceProfile();

// The 2D view and the 3D pane show the toolpath as it is now.
void RedrawMillViews();
