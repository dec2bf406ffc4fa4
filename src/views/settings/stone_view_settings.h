#pragma once
// The screen view settings (the stone preview's grain strength and the view options of the
// "Screen view settings" dialog): checking the noise value and taking the edited options.

#include <string>

struct TOptions;

// The noise text as a grain strength: an integer 0..6 alone, else false.
bool ParseStoneNoise(const std::string& text, int& value);

// What taking the settings did.
struct TStoneViewApplied {
  bool PreviewRestarted = false;  // a new grain strength: the preview is computed again
  bool Changed = false;           // something shown changed: the 2D view is redrawn
  bool ScanSurfaceChanged = false;  // the scanned surface is shown over another extent
};

// Stores the edited copy's settings in the options in force: a new grain strength restarts
// the preview (not in the workpiece layout view, where it stays due); the canvas colour, the
// view fade mode, the scan views and the coordinate switches follow; the vector layers take
// their colours again for the canvas colour.
TStoneViewApplied ApplyStoneViewSettings(const TOptions& edited);
