#pragma once
// The halftone gradient test picture: equal grey bands from black to white, for trying a
// material's tone curve on a stone. It is written as "Gradient.bmp" (the name in the language
// in use) in the data folder and opened as the document.

#include <cstdint>
#include <vector>

struct TMaterial;

// The picture's size in pixels for a width and height in mm: at the relief scan step in the
// relief mode, else at the material's raster step; a height on a cylinder counted in its
// rotary rows; both divided by CombM when the material's pictures are really enlarged.
struct TGradientSize {
  int Width = 0;
  int Height = 0;
};
TGradientSize GradientPictureSize(double widthMm, double heightMm, const TMaterial& material);

// One row of the picture: halftones bands of the values 0, round(E × 256 / (halftones - 1))
// ... 255, band E reaching to round((E + 1) × width / halftones). A band begins with gap black
// pixels when the gap is less than width / halftones / 2 (whole numbers), else with none; with
// the border line the first pixel is white; with black on the right the row is mirrored.
std::vector<uint8_t> MakeGradientRow(int width, int halftones, int gap, bool borderLine,
                                     bool blackRight);

// Writes the picture of the options' gradient settings at the current layer's step and opens
// it as the document; "Can't create image file" when it cannot be written. 1 when opened.
int MakeHalftoneGradient();
