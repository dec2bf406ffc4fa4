// Comparing materials, as the material tables and the change marks do.

#include <algorithm>
#include <cstring>
#include <tuple>

#include "raster/material/material.h"

namespace {

// Changes A..Z only, whatever the locale; bytes above 127 pass through unchanged.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A name that fills all 100 characters has no zero byte; find then returns the end and the view
// covers the whole field. The view points into the array, which must outlive it.
std::string_view NameView(const std::array<char, MATERIAL_NAME_LEN>& name) {
  const auto end = std::find(name.begin(), name.end(), '\0');
  return std::string_view(name.data(), static_cast<size_t>(end - name.begin()));
}

bool SameHalftone(const THtScreen& a, const THtScreen& b) { return !a.Differs(b); }

// Nodes beyond the count are ignored, so leftovers of deleted nodes do not make curves differ. The
// clamp keeps a bad count inside the array: 20 compares 16 nodes, -1 none.
bool SameCurve(const TAmpCurve& a, const TAmpCurve& b) {
  if (a.NAmpNodes != b.NAmpNodes || a.SetP_A1 != b.SetP_A1 || a.SetP_Amax != b.SetP_Amax)
    return false;
  const int n = std::clamp(a.NAmpNodes, 0, MAX_AMP_NODES);
  if (!std::equal(a.AmpNodes.begin(), a.AmpNodes.begin() + n, b.AmpNodes.begin())) return false;
  if (a.HasTable() != b.HasTable()) return false;
  // Both curves have a table or neither has by now, so checking one pointer is enough before
  // following both.
  return !a.HasTable() || *a.Table == *b.Table;
}

// The tuple holds references, so comparing two of them compares the current field values; the
// materials must outlive it.
auto VectorWords(const TMaterial& m) {
  return std::tie(m.VecZClrnce, m.VecCpStep, m.VecA, m.VecP, m.VecFeed, m.VecOverride,
                  m.FastFeed, m.Color);
}

// Halftone is left out because IsEqual compares it separately. A new raster field must be added
// here, or IsEqual will not notice a change in it.
auto RasterWords(const TMaterial& m) {
  return std::tie(m.MtMode, m.CpStep, m.V, m.F, m.IsTurbo, m.IsUnidir, m.NPasses, m.AmpRaster,
                  m.SelTones0, m.SelTones1, m.ZClrnce, m.CombC, m.CombM, m.Reserved52,
                  m.VecZClrnce);
}

}  // namespace

bool MaterialNamesEqual(const std::array<char, MATERIAL_NAME_LEN>& a, std::string_view b) {
  const std::string_view x = NameView(a);
  const std::string_view y = b.substr(0, std::min(b.size(), MATERIAL_NAME_LEN));
  // Given both ends of both ranges, std::equal also demands equal lengths, so "Steel" does not
  // match "Steel 2".
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [](char p, char q) { return LowerAscii(p) == LowerAscii(q); });
}

bool TMaterial::IsEqual(const TMaterial& other) const {
  if (MtMode != other.MtMode) return false;
  if (MtMode == MT_VECTOR) {
    if (VectorWords(*this) != VectorWords(other)) return false;
  } else if (RasterWords(*this) != RasterWords(other) ||
             !SameHalftone(Halftone, other.Halftone)) {
    return false;
  }
  return MaterialNamesEqual(Name, NameView(other.Name)) && SameCurve(AC_A, other.AC_A) &&
         SameCurve(AC_P, other.AC_P);
}

bool TMaterial::IsNewMaterial() const { return MaterialNamesEqual(Name, NEW_MATERIAL_NAME); }
