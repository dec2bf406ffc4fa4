#pragma once
// What a machine command needs of the layer it works on, copied when the command is started:
// the layer's slot and picture for the log, whether it is a vector layer, and its material.

#include <string>

#include "raster/material/material.h"

struct TWorkLayer {
  int Slot = -1;
  std::string File;
  int BmpImgW = 0;
  int BmpImgH = 0;
  bool IsVector = false;
  TMaterial Material;
};
