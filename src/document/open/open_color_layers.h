#pragma once
// A layout of colour-marked vector layers: one layer per colour that a DXF import or a pasted
// drawing separated, each at the origin of its colour.

#include <string>

// Makes the document the layout at the path (an old file there is replaced) and adds one
// vector layer per colour of the layer table's colour table. 1 when every colour, or some of
// them, became a layer (some failing shows message 1321 with the counts); 0 when none did or
// the layout could not be made.
int OpenColorLayers(const std::string& layoutPath);
