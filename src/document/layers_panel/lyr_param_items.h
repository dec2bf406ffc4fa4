#pragma once
// The parameter items of a Layers-panel row: the short texts of the layer's material on the
// row's second line ("Dot", "S0.300", "F300", ...), one per item index, with what the panel
// draws them with and whether a parameter may be dragged from them.

#include <cstdint>
#include <string>

#include "raster/material/material.h"

class TLayer;

// Style bits of an item.
enum : unsigned {
  LPI_DIFFERS = 0x1,  // the value differs from the layer's table material
  LPI_LABEL = 0x2,    // a label: no parameter to drag
  LPI_GAP = 0x4,      // an item gap follows
};

// Differs bits of the fields the items show (MaterialDiffBits).
enum : uint32_t {
  MDIFF_MTMODE = 0x1,
  MDIFF_CPSTEP = 0x2,
  MDIFF_AC_A1 = 0x8,
  MDIFF_AC_A255 = 0x10,
  MDIFF_AC_P1 = 0x20,
  MDIFF_AC_P255 = 0x40,
  MDIFF_F = 0x80,
  MDIFF_V = 0x100,
  MDIFF_PASSES = 0x400,
  MDIFF_HALFTONE = 0x800,
  MDIFF_VEC_FEED = 0x2000,
  MDIFF_VEC_OVERRIDE = 0x4000,
  MDIFF_VEC_AP = 0x8000,
  MDIFF_VEC_CPSTEP = 0x10000,
};

// The most items a row shows.
constexpr int MAX_LYR_PARAM_ITEMS = 12;

// The machine the items are written for.
struct TLyrItemMachine {
  bool Laser = false;  // a laser head instead of the impact needle
  bool Diode = false;  // a diode laser (no exposure curve items)
};

struct TLyrParamItem {
  std::string Text;
  unsigned Style = 0;
};

// How many item indexes a row of the layer has: 12 for a raster layer on a laser machine, 9 on
// an impact machine; 3 for a vector layer on a laser machine, 4 on an impact machine.
int LyrParamItemCount(const TLayer& layer, const TLyrItemMachine& machine);

// Item k of the layer with the differs bits of its material; false when the item is not shown
// (its curve is missing, the method has no such item, k out of range).
bool FormatLyrParamItem(const TLayer& layer, int k, uint32_t diffBits,
                        const TLyrItemMachine& machine, TLyrParamItem& item);

// A bit per shown field of the layer's material that differs from the table entry.
uint32_t MaterialDiffBits(const TMaterial& layer, const TMaterial& entry);

// An entry (1 or 255) of a curve's table, 0 without a table.
int32_t CurveEntry(const TAmpCurve& curve, int level);
