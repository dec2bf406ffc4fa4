#pragma once
// The raster button ("R") and the element-size button ("M") of the Materials panel: the
// amplitude method's raster, the halftone preset of the dot and combined methods, the amp-dot
// options and the size of the green-noise tile. A repeat pass changes its base layer.

#include "materials/tones/tones_menu.h"

struct TMaterial;

// Amplitude: "1. Standard raster", "2. Lines interlace", "3. Amp-dot mixed mode" (ids 0..2, the
// AmpRaster in force checked). Dot and combined: the presets 0..4 (ids the presets) as
// "<n>. <name>", numbered from 1 as the button counts them, the preset in force checked.
TTonesMenu RasterMenu(const TMaterial& m);

// The click: in the amplitude method with Ctrl and the amp-dot raster the amp-dot options
// dialog; else the menu, and the choice applied.
void OnRasterMethod(bool ctrl, const TTonesMenuChooser& choose);

// A raster choice of the menu applied to the layer (its base for a repeat pass).
void OnRasterChoice(int id);

// "Amp-dot mode": OK stores the initial brightness and the grey halftone limit in the options
// and builds the layer's picture again.
void OnAmpDotOptions();

// "Raster element size" on the tile size: a changed size builds the picture again with the
// preset kept.
void OnRasterElementSize();
