#pragma once
// A parameter item of one Layers-panel row dropped onto another layer: the value goes to the
// Materials panel of the target (materials_panel_services.h) as if entered there.

#include "document/seams/materials_panel_services.h"

class TLayer;

// What the value of item k of the source row hands to the target's panel; false when the
// target already has that value or the item carries none (a label).
bool MakeLyrParamDrop(const TLayer& source, int item, const TLayer& target, bool laser,
                      TLyrParamDrop& drop);

enum TParamDropResult {
  PDROP_NONE,      // no target, a label or the same value: nothing done
  PDROP_REFUSED,   // work holds a layer and the item may not drop there
  PDROP_MISMATCH,  // a raster and a vector layer: error 473 shown
  PDROP_HANDED,    // the target became current and the value went to its panel
};

// Item k of the layer at srcPos dropped onto the row targetPos (clamped to the rows).
TParamDropResult DropLyrParam(int srcPos, int item, int targetPos, bool laser);
