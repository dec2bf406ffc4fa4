#pragma once
// The relief-mode exports as the user asks for them: a name from the save dialog, the filter
// switched on, the voids filled for the time of the write, and the success in the status bar.

#include "surface/export/stl_export.h"

// The relief as an STL model (asStl, ASCII with text) or a text trajectory. 1 when written;
// 0 without a relief file, when cancelled or when a file could not be written.
int SaveReliefAsPath(bool asStl, bool text, TStlProgress progress);
// The relief as a grey bitmap; fromPanel also blackens the cells of the detail mask. 1 when
// written; 0 without a relief file or a height range, when cancelled or on a write failure.
int SaveReliefBitmap(bool fromPanel);
