/*
 * Compares a layer's material with its table entry and collects the differences as MTD_ bits.
 * Vector and raster layers take separate paths, and the machine kind decides which speed, power
 * and clearance fields count. One changed field can set several bits.
 */
#include "raster/material/material_marks.h"

namespace {

constexpr int LEVEL_FIRST = 1;
constexpr int LEVEL_LAST = 255;

// Both bits when the node counts differ; else one bit per end of the table that differs. No
// bit unless both curves have a table.
uint32_t CurveBits(const TAmpCurve& a, const TAmpCurve& b, uint32_t first, uint32_t last) {
  // Only the count and entries 1 and 255 are compared, so a change between the ends that keeps the
  // count sets no bit.
  if (!a.HasTable() || !b.HasTable()) return 0;
  if (a.NAmpNodes != b.NAmpNodes) return first | last;
  uint32_t bits = 0;
  if ((*a.Table)[LEVEL_FIRST] != (*b.Table)[LEVEL_FIRST]) bits |= first;
  if ((*a.Table)[LEVEL_LAST] != (*b.Table)[LEVEL_LAST]) bits |= last;
  return bits;
}

uint32_t VectorBits(const TMaterial& m, const TMaterial& e, bool laser) {
  uint32_t bits = 0;
  if (m.VecFeed != e.VecFeed) bits |= MTD_VEC_FEED;
  if (m.VecOverride != e.VecOverride) bits |= MTD_VEC_OVERRIDE;
  if ((laser ? m.VecP != e.VecP : m.VecA != e.VecA)) bits |= MTD_VEC_AP;
  if (!laser) {
    if (m.VecCpStep != e.VecCpStep) bits |= MTD_VEC_STEP;
    if (m.VecZClrnce != e.VecZClrnce) bits |= MTD_VEC_CLEARANCE;
    if (m.FastFeed != e.FastFeed) bits |= MTD_VEC_FAST;
  }
  return bits;
}

}  // namespace

uint32_t CalcMtDiffMask(const TMaterial& m, bool vectorLayer, const TMaterial& e, bool laser) {
  if (vectorLayer) return VectorBits(m, e, laser);
  uint32_t bits = 0;
  const bool sameHalftone = m.Halftone == e.Halftone;
  if (m.MtMode != e.MtMode) bits |= MTD_MODE;
  if (m.CpStep != e.CpStep) bits |= MTD_STEP;
  // A step change sets this bit as well as MTD_STEP, giving 0x6.
  if (m.CpStep != e.CpStep || m.CombC != e.CombC || m.CombM != e.CombM || !sameHalftone)
    bits |= MTD_ELEMENT;
  bits |= CurveBits(m.AC_A, e.AC_A, MTD_A1, MTD_AMAX);
  bits |= CurveBits(m.AC_P, e.AC_P, MTD_P1, MTD_PMAX);
  if (!laser && m.F != e.F) bits |= MTD_F;
  if (laser && m.V != e.V) bits |= MTD_V;
  if (!laser && m.ZClrnce != e.ZClrnce) bits |= MTD_ZCLRNCE;
  if (m.NPasses != e.NPasses || m.IsUnidir != e.IsUnidir) bits |= MTD_PASSES;
  // The layer's own method, not the entry's, selects what is compared. For a dot material a
  // changed halftone gives MTD_ELEMENT and MTD_RASTER, 0x804; for an amplitude material only
  // MTD_ELEMENT.
  const bool rasterDiffers =
      m.MtMode == MT_AMPLITUDE ? m.AmpRaster != e.AmpRaster : !sameHalftone;
  if (rasterDiffers) bits |= MTD_RASTER;
  if (m.SelTones0 != e.SelTones0 || m.SelTones1 != e.SelTones1) bits |= MTD_TONES;
  return bits;
}
