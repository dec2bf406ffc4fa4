#pragma once
// What every value applied to the current layer's material shares: reading the value handed
// over (the control's text or the number), the table entry the material came from and the
// difference marks that follow each value.

#include <cstdint>

#include "materials/tones/tones_apply.h"

struct TMaterial;

// The Layers panel's rows show the materials again (bold names of edited materials).
constexpr uint32_t TONES_LAYERS_PANEL_BITS = 0x300;

// The value of the control: with direct the number, else the text as the edit reads it.
// False for a text that is no number, and for values no field could hold.
bool ReadApplyValue(int direct, double value, const TApplyInput& in, double& out);

// The raster table's entry of the material index; null for no index or one outside the table.
const TMaterial* TonesTableEntry(int index);

// With a material index, the difference bit follows whether the field of m differs from the
// entry's.
void FollowMtDiff(const TMaterial& m, int index, uint32_t bit, int32_t TMaterial::*field);

// The Materials panel shows the values of the bits again.
void ShowTonesValues(uint32_t bits);
