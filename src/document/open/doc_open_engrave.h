#pragma once
// Opening a file in engraving: a layout, a Photoshop layout, a DXF drawing of several colours,
// or a single picture or vector file; then the views, the trace and the work state follow the
// new layers.

#include <string>

#include "document/open/doc_open_kind.h"
#include "document/open/doc_open_state.h"

class CKweltDoc;
struct TLayoutToOpen;

// Opens the file of the kind into the emptied layer table (a layout from what ReadLayoutToOpen
// read). The path may change to the file that was opened in the end (a converted file, or the
// layout made of a drawing's colours). On failure the state says why.
void OpenEngravingFile(CKweltDoc& doc, std::string& path, TOpenKind kind,
                       const TLayoutToOpen& layout, TOpenState& state);
