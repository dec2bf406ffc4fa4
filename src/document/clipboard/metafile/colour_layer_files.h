#pragma once
// One vector file per colour layer of a drawing, beside the drawing's own file: written by the
// DXF import (toolpath/services/vec_import_services) and by the metafile paste. The parts are
// placed by the bounds every vector layer is placed by (GetVecPathBounds, curve handles
// included), so the layers opened from them lie as the drawing did.

#include <string>

#include "document/vectors/vector_path.h"

// The vector file of colour layer index for the drawing or layout at sourceName: its folder
// and name, "__" unless the path holds "__" already, "color" (string 1325), the index, ".kvx".
std::string ColourLayerFileName(int index, const std::string& sourceName);

// Writes the parts of the path between its markers, at most as many as the layer table's
// colour map has layers, each moved to its own origin, as the colour layers' vector files
// (all of them with which -1, else only that one). Each written layer's offset from the
// drawing's top-left corner, in 1/16000 mm, goes to the map's colour-layer origins; count
// says how many files were written. 1 when every file asked for was written (also when the
// map has no layer); 0 after the first failed write, which shows message 177.
int SplitVecPathToLayers(const TVecPath& path, const std::string& sourceName, int& count,
                         int which);
