#pragma once
// Opening a toolpath as the milling document: a DXF is first converted into a G-code file
// beside it; the toolpath's listing, selection and 3D camera come back as its working layout
// kept them when the file is still the one they were made for.

#include <string>

#include "document/open/doc_open_state.h"

// Reads the file (the path then names the G-code file a DXF became) into the toolpath. On
// failure the state says why.
void OpenMillFile(std::string& path, TOpenState& state);
