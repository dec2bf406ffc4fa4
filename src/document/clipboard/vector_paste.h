#pragma once
// Pasting a drawing: into a layout as new vector layers, or as a new document of its own. The
// program's own vector copy and the drawing of a pasted metafile both come this way.

#include <cstdint>

#include "document/vectors/vector_path.h"

// Before a paste opens a new document: agrees at once when the current layer holds nothing;
// otherwise asks whether to replace it (when that warning is switched on), saves a modified
// document and begins a new one. 1 agreed, 0 refused.
int PreparePasteAsDocument();

// Adds the path (micrometres) to the layout as a vector layer under a name the user confirms,
// at the own copy's stored place in its colour; with split, one layer per colour of the
// layout's colour table, each at its colour's origin. 1 done; 0 with msg -1 (cancelled) or 402.
int PasteVectorPathIntoLayout(const TVecPath& path, bool split, int& msg);

// Writes the path as the first free "untitled" vector file in the last-visited folder and opens
// it as the document, its layer drawn in the colour. 1 done, 0 on failure (shown).
int PasteVectorPathAsDocument(const TVecPath& path, uint32_t colour);
