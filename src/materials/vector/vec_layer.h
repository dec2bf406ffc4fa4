#pragma once
// The layer the vector materials panel edits: the current layer, when it is used and its
// material is worked by the vector method. Null otherwise, and without a layer table.

class TLayer;

TLayer* VecMaterialLayer();
