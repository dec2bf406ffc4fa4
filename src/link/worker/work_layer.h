#pragma once
// What a machine command needs of the layer it works on, copied when the command is started:
// the layer's slot and picture for the log, whether it is a vector layer, its material, and
// the layer whose picture the raster rows come from.

#include <string>

#include "raster/material/material.h"

class TLayer;

struct TWorkLayer {
  int Slot = -1;
  std::string File;
  int BmpImgW = 0;
  int BmpImgH = 0;
  bool IsVector = false;
  TMaterial Material;
  // The layer itself, whose working picture the raster rows are read from; it stays in the
  // layer table while the command runs. Null when the command was given no layer object.
  const TLayer* Layer = nullptr;
};
