#pragma once
// Opening a single picture or vector file in engraving: the file becomes the only layer, with
// the settings its working layout (found through the recent list) kept for it, and with the
// repeat passes that layout holds.

#include <string>

#include "document/open/doc_open_kind.h"
#include "document/open/doc_open_state.h"

class CKweltDoc;

// Loads the file at the path (a picture, the program's vector file, or a G-code or DXF file,
// which is first converted into the program's vector format and the path then names the
// converted file) into slot 0 of the emptied table. On failure the state says why.
void OpenSingleFile(CKweltDoc& doc, std::string& path, TOpenKind kind, TOpenState& state);
