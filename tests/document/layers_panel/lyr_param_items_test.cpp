/*
 * Checks the short texts and style bits that describe a layer's material in its row, and the bits
 * that tell which fields of two materials differ. The row cases set up a layer, change a few of
 * its fields and compare the complete row, item by item. The fixture fixes the global amplitude
 * scale for each test, because the curve texts depend on it.
 */
#include "document/layers_panel/lyr_param_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units/units.h"
#include "document/layers/layer.h"

namespace {

// An impact raster layer with the dot method as an operator sets it up.
void SetImpactDot(TLayer& l) {
  l.Flags = LF_USED | LF_RASTER;
  TMaterial& m = l.Material;
  m.MtMode = MT_DOT;
  // Shown as "S0.300", which is 4800 / 16000. The vector step below is in thousandths instead: 150
  // reads "S0.150".
  m.CpStep = 4800;
  m.F = 3000;
  m.NPasses = 2;
  m.Halftone.Preset = 1;
  TAmpTable& t = m.AC_A.MakeTable();
  t[1] = 3000;
  t[255] = 6200;
}

// An item that cannot be formatted still takes its place, as "-", so the expected lists check the
// index of each item as well as its text.
std::vector<std::string> Texts(const TLayer& l, const TLyrItemMachine& machine, uint32_t diff = 0) {
  std::vector<std::string> texts;
  for (int k = 0; k < LyrParamItemCount(l, machine); ++k) {
    TLyrParamItem item;
    texts.push_back(FormatLyrParamItem(l, k, diff, machine, item) ? item.Text : "-");
  }
  return texts;
}

class LyrParamItems : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scale is a global, so TearDown puts it back. With 1000, the curve value 6200 reads
    // "6.2".
    Kept = gAmpScale;
    gAmpScale.Scale = 1000;
  }
  void TearDown() override { gAmpScale = Kept; }
  TAmpScale Kept;
};

}  // namespace

TEST_F(LyrParamItems, EachKindOfRowShowsItsItems) {
  struct TCase {
    const char* Name;
    void (*Make)(TLayer&);
    TLyrItemMachine Machine;
    std::vector<std::string> Want;
  };
  const std::vector<TCase> cases = {
      {"impact dot", SetImpactDot, {}, {"Dot", "S0.300", "F300", "A", "3.0", "..", "6.2", "HQ", "R2"}},
      {"impact one direction",
       [](TLayer& l) {
         SetImpactDot(l);
         // One direction replaces the pass text: NPasses is still 2, but the item reads "x01"
         // instead of "HQ".
         l.Material.IsUnidir = 1;
         l.Material.MtMode = MT_AMPLITUDE;
       },
       {},
       {"Amp", "S0.300", "F300", "A", "3.0", "..", "6.2", "x01", "-"}},
      {"impact without curve, 3 passes",
       [](TLayer& l) {
         SetImpactDot(l);
         l.Material.AC_A.DropTable();
         l.Material.NPasses = 3;
       },
       {},
       {"Dot", "S0.300", "F300", "-", "-", "-", "-", "x3", "R2"}},
      {"CO2 laser",
       [](TLayer& l) {
         SetImpactDot(l);
         l.Material.V = 1200;
         TAmpTable& p = l.Material.AC_P.MakeTable();
         p[1] = 20000;
         p[255] = 80000;
       },
       {true, false},
       {"Dot", "S0.300", "V1200", "E", "3", "..", "6", "P", "20", "..", "80", "R2"}},
      {"diode laser",
       [](TLayer& l) { SetImpactDot(l); },
       {true, true},
       {"Dot", "S0.300", "V0", "-", "-", "-", "-", "-", "-", "-", "-", "R2"}},
      {"impact vector",
       [](TLayer& l) {
         l.Flags = LF_USED | LF_VECTOR;
         l.Material.MtMode = MT_VECTOR;
         l.Material.VecA = 2500;
         l.Material.VecFeed = 12500;
         l.Material.VecOverride = 80;
         l.Material.VecCpStep = 150;
       },
       {},
       {"A2.5", "V12.5", "80%", "S0.150"}},
  };
  for (const TCase& c : cases) {
    TLayer l;
    c.Make(l);
    EXPECT_EQ(Texts(l, c.Machine), c.Want) << c.Name;
  }
}

TEST_F(LyrParamItems, StylesMarkDifferencesLabelsAndGaps) {
  TLayer l;
  SetImpactDot(l);
  TLyrParamItem item;
  ASSERT_TRUE(FormatLyrParamItem(l, 2, MDIFF_F, {}, item));
  EXPECT_EQ(item.Style, LPI_DIFFERS | LPI_GAP);
  // Even with all difference bits set, the label "A" stays unmarked.
  ASSERT_TRUE(FormatLyrParamItem(l, 3, ~0u, {}, item));
  EXPECT_EQ(item.Style, LPI_LABEL);
  ASSERT_TRUE(FormatLyrParamItem(l, 4, MDIFF_F, {}, item));
  EXPECT_EQ(item.Style, 0u);  // the curve's first value, no gap before ".."
  // An impact raster row has nine items, 0 to 8, so 9 is the first index past it.
  EXPECT_FALSE(FormatLyrParamItem(l, 9, 0, {}, item));
  EXPECT_FALSE(FormatLyrParamItem(l, -1, 0, {}, item));
}

TEST_F(LyrParamItems, DiffBitsNameTheFieldsThatDiffer) {
  TLayer a, b;
  SetImpactDot(a);
  SetImpactDot(b);
  EXPECT_EQ(MaterialDiffBits(a.Material, b.Material), 0u);
  b.Material.F = 2000;
  (*b.Material.AC_A.Table)[255] = 5000;
  // The direction shares the bit of the passes: NPasses is equal in both, yet MDIFF_PASSES is
  // expected.
  b.Material.IsUnidir = 1;
  b.Material.Halftone.Preset = 2;
  EXPECT_EQ(MaterialDiffBits(a.Material, b.Material),
            MDIFF_F | MDIFF_AC_A255 | MDIFF_PASSES | MDIFF_HALFTONE);
}
