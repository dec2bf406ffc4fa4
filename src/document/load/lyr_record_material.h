#pragma once
// Taking the material a layer record stores.

#include <cstdint>

class TLayer;
struct TLayoutLayer;

// The record's material for the layer of the kind (LF_RASTER or LF_VECTOR). A record made for
// the other engraving (laser against impact) does not apply: true, and the layer keeps its
// material. A vector material applies exactly to a vector layer: the layer's material is read
// from the record (LayoutMaterialReader hands out its bytes piece by piece) and its index
// becomes -2 (its own), the result being whether the read succeeded. A material of the other
// kind leaves the index -1 and gives false.
bool ReadLyrRecordMaterial(TLayer& layer, const TLayoutLayer& rec, uint32_t kind);
