#pragma once
// The file dialog of File/Open, by work mode: engraving shows pictures, layouts and vectors,
// relief scanning its surface-scan files, milling its toolpaths. The filter the user chose last
// is kept for the rest of the session and offered again by the next dialog.

#include <string>

// Runs the dialog of the work mode (save-style with OPEN_CREATE, the "Images and vectors"
// filter in engraving with OPEN_LAYER_FILTER); true with the chosen path, false on Cancel.
bool AskOpenPath(int mode, int flags, std::string& path);
// The filter index the next dialog offers (1-based).
int GetOpenFilterIndex();
// Forgets the chosen filter, as at start-up.
void ResetOpenFilterIndex();
