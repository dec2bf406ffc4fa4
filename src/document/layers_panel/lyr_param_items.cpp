/*
 * Builds the short parameter texts of a layer row and the bits telling which of them differ from
 * another material. FormatLyrParamItem picks RasterItem or VectorItem, which return text,
 * difference bit and gap together; an empty text means that the index shows nothing.
 * MaterialDiffBits produces the mask that those bits are tested against. Indexes are fixed per
 * machine type, so a hidden item leaves a hole instead of renumbering the rest.
 */
#include "document/layers_panel/lyr_param_items.h"

#include <algorithm>
#include <cstdio>

#include "common/texts/string_table.h"
#include "common/units/raster_step_text.h"
#include "common/units/units.h"
#include "document/layers/layer.h"

namespace {

// The method names "Dot", "Amp", "Cmb", "Vec"; the halftone preset "R%u"; "HQ".
constexpr int kMethodNames = 220;
constexpr int kPresetFormat = 228;
constexpr int kHighQuality = 313;

template <typename... Args>
std::string Format(const char* format, Args... args) {
  // Longer texts are cut to 63 characters. The arguments must match the format exactly, as the
  // compiler cannot check formats loaded from the string table.
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

std::string AmpText(const char* format, int32_t raw) {
  return Format(format, static_cast<double>(raw) / gAmpScale.Scale);
}

std::string TrimmedStepText(const TMaterial& m) {
  // The multiplier is raised to at least 1. Leading padding is then removed so that the "S" stands
  // directly before the number.
  std::string text = FormatStepText(m.CpStep, std::max(m.CombM, 1));
  text.erase(0, text.find_first_not_of(' '));
  return "S" + text;
}

struct TItemSpec {
  std::string Text;
  uint32_t Bit = 0;  // 0: a label
  bool Gap = false;
};

// The raster items; Text empty when the item is not shown.
TItemSpec RasterItem(const TMaterial& m, int k, const TLyrItemMachine& machine) {
  const bool laser = machine.Laser;
  const char* curveFormat = laser ? "%.0lf" : "%.1lf";
  // The exposure items 3 to 6 appear or vanish together: they need a curve table and are left out
  // on a diode laser.
  const bool exposure = m.AC_A.HasTable() && !(laser && machine.Diode);
  const int presetItem = laser ? 11 : 8;
  // Handled before the switch because its index depends on the machine; on a laser, index 8 is an
  // AC_P entry instead.
  if (k == presetItem) {
    if (m.MtMode != MT_DOT) return {};
    // The stored preset counts from 0, the text from 1.
    return {Format(LoadStr(kPresetFormat).c_str(), static_cast<unsigned>(m.Halftone.Preset + 1)),
            MDIFF_HALFTONE, false};
  }
  switch (k) {
    case 0:
      if (m.MtMode < MT_DOT || m.MtMode > MT_VECTOR) return {};
      // The names lie two ids apart, so an MtMode of 1 loads id 222. The range check above keeps
      // other modes from loading an unrelated string.
      return {LoadStr(kMethodNames + 2 * m.MtMode), MDIFF_MTMODE, true};
    case 1:
      if (m.MtMode == MT_COMBINED) return {TrimmedStepText(m), MDIFF_CPSTEP, true};
      // A step of 4800 gives 4800 / 16000 = "S0.300".
      return {Format("S%.3lf", m.CpStep / 16000.0), MDIFF_CPSTEP, true};
    case 2:
      if (laser) return {Format("V%d", m.V), MDIFF_V, true};
      // The stored frequency is ten times the shown one: 3000 becomes "F300".
      return {Format("F%d", m.F / 10), MDIFF_F, true};
    case 3:
      return exposure ? TItemSpec{laser ? "E" : "A", 0, false} : TItemSpec{};
    case 4:
      return exposure ? TItemSpec{AmpText(curveFormat, CurveEntry(m.AC_A, 1)), MDIFF_AC_A1, false}
                      : TItemSpec{};
    case 5:
      return exposure ? TItemSpec{"..", 0, false} : TItemSpec{};
    case 6:
      return exposure
                 ? TItemSpec{AmpText(curveFormat, CurveEntry(m.AC_A, 255)), MDIFF_AC_A255, true}
                 : TItemSpec{};
    default:
      break;
  }
  if (!laser) {
    if (k != 7) return {};
    // Single direction takes precedence, whatever NPasses holds. Otherwise 2 passes get their own
    // name, and counts below 1 are written as "x1".
    if (m.IsUnidir) return {"x01", MDIFF_PASSES, true};
    if (m.NPasses == 2) return {LoadStr(kHighQuality), MDIFF_PASSES, true};
    return {Format("x%d", std::max(m.NPasses, 1)), MDIFF_PASSES, true};
  }
  // From here on the machine is a laser. Without an AC_P table, items 7 to 10 are all hidden.
  if (!m.AC_P.HasTable()) return {};
  switch (k) {
    case 7:
      return {"P", 0, false};
    case 8:
      return {AmpText("%.0lf", CurveEntry(m.AC_P, 1)), MDIFF_AC_P1, false};
    case 9:
      return {"..", 0, false};
    case 10:
      return {AmpText("%.0lf", CurveEntry(m.AC_P, 255)), MDIFF_AC_P255, true};
    default:
      return {};
  }
}

TItemSpec VectorItem(const TMaterial& m, int k, const TLyrItemMachine& machine) {
  switch (k) {
    case 0:
      return {AmpText(machine.Laser ? "P%.1lf" : "A%.1lf", m.GetVecAPField()), MDIFF_VEC_AP, true};
    case 1:
      return {Format("V%.1lf", m.VecFeed / 1000.0), MDIFF_VEC_FEED, true};
    case 2:
      return {Format("%d%%", m.VecOverride), MDIFF_VEC_OVERRIDE, true};
    case 3:
      // The vector step is written only for the impact machine, which matches the count of 3 or 4
      // in LyrParamItemCount.
      if (machine.Laser) return {};
      return {Format("S%.3lf", m.VecCpStep / 1000.0), MDIFF_VEC_CPSTEP, false};
    default:
      return {};
  }
}

}  // namespace

// The level indexes the table directly without a range check, so callers must pass one that
// exists; here 1 and 255 are used.
int32_t CurveEntry(const TAmpCurve& curve, int level) {
  return curve.HasTable() ? (*curve.Table)[static_cast<size_t>(level)] : 0;
}

// Counts indexes, not visible items, so callers have to try each index and skip those for which
// FormatLyrParamItem returns false.
int LyrParamItemCount(const TLayer& layer, const TLyrItemMachine& machine) {
  if (layer.IsVector()) return machine.Laser ? 3 : 4;
  return machine.Laser ? 12 : 9;
}

bool FormatLyrParamItem(const TLayer& layer, int k, uint32_t diffBits,
                        const TLyrItemMachine& machine, TLyrParamItem& item) {
  if (k < 0 || k >= LyrParamItemCount(layer, machine)) return false;
  const TItemSpec spec = layer.IsVector() ? VectorItem(layer.Material, k, machine)
                                          : RasterItem(layer.Material, k, machine);
  // The caller's item is left untouched when nothing is shown.
  if (spec.Text.empty()) return false;
  item.Text = spec.Text;
  item.Style = 0;
  if (spec.Bit == 0) item.Style |= LPI_LABEL;
  // A label has bit 0 and so can never be marked as differing, whatever the mask holds.
  if (spec.Bit & diffBits) item.Style |= LPI_DIFFERS;
  if (spec.Gap) item.Style |= LPI_GAP;
  return true;
}

uint32_t MaterialDiffBits(const TMaterial& a, const TMaterial& b) {
  uint32_t bits = 0;
  auto mark = [&bits](bool differs, uint32_t bit) {
    if (differs) bits |= bit;
  };
  mark(a.MtMode != b.MtMode, MDIFF_MTMODE);
  // The multiplier matters only if the first material uses the combined method. If just the second
  // one does, the method bit already reports a difference.
  mark(a.CpStep != b.CpStep || (a.MtMode == MT_COMBINED && a.CombM != b.CombM), MDIFF_CPSTEP);
  // A missing table reads as 0, so it equals a table whose entry is 0.
  mark(CurveEntry(a.AC_A, 1) != CurveEntry(b.AC_A, 1), MDIFF_AC_A1);
  mark(CurveEntry(a.AC_A, 255) != CurveEntry(b.AC_A, 255), MDIFF_AC_A255);
  mark(CurveEntry(a.AC_P, 1) != CurveEntry(b.AC_P, 1), MDIFF_AC_P1);
  mark(CurveEntry(a.AC_P, 255) != CurveEntry(b.AC_P, 255), MDIFF_AC_P255);
  mark(a.F != b.F, MDIFF_F);
  mark(a.V != b.V, MDIFF_V);
  mark(a.NPasses != b.NPasses || a.IsUnidir != b.IsUnidir, MDIFF_PASSES);
  mark(!(a.Halftone == b.Halftone), MDIFF_HALFTONE);
  mark(a.VecFeed != b.VecFeed, MDIFF_VEC_FEED);
  mark(a.VecOverride != b.VecOverride, MDIFF_VEC_OVERRIDE);
  mark(a.GetVecAPField() != b.GetVecAPField(), MDIFF_VEC_AP);
  mark(a.VecCpStep != b.VecCpStep, MDIFF_VEC_CPSTEP);
  return bits;
}
