/*
 * Checks how layer names and file names are made from each other. MakeNameFromPath turns a path
 * into a layer name, MakeLyrFileName builds a layout member's path from the layout and layer
 * names, and MakeMaskFileName gives the path of a mask. These work on strings alone, while setting
 * a layer's name and finding an unused one need the layer table and its fixture.
 */
#include "document/layers/layer_file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "document/layer_test_env.h"

namespace {

// Folder, extension and outer underscores are dropped, as is everything up to the last double
// underscore and from _mask on, unless the name starts with it. Single underscores become hyphens,
// so plate__Top_logo gives Top-logo. The name starts as "old" to show that a failure empties it.
TEST(LayerFileNames, NameFromPath) {
  struct Case {
    const char* path;
    bool ok;
    const char* name;
  } cases[] = {
      {"C:\\w\\plate__Top_logo.bmp", true, "Top-logo"},
      {"/home/u/plate__Top_logo.bmp", true, "Top-logo"},
      {"/w/__a__", true, "a"},
      {"logo_mask.bmp", true, "logo"},
      {"/w/plate__logo_mask.bmp", true, "logo"},
      {"/w/___", false, ""},
      {"/w/___.bmp", false, ""},
      {"", false, ""},
      {"/w/", false, ""},
      {"/w/.bmp", false, ""},
      {"/w.d/photo", true, "photo"},
      {"/w/a.b.bmp", true, "a.b"},
      {"/w/big__plate__Top.kvx", true, "Top"},
      {"/w/a___b.bmp", true, "b"},
      {"/w/_mask.bmp", true, "mask"},
      {"/w/x_masked_mask.bmp", true, "x"},
      {"/w/__plain_name__.bmp", true, "plain-name"},
  };
  for (const Case& c : cases) {
    std::string name = "old";
    EXPECT_EQ(MakeNameFromPath(c.path, name), c.ok) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST(LayerFileNames, NameFromPathKeepsAtMost80Characters) {
  std::string name;
  ASSERT_TRUE(MakeNameFromPath("/w/" + std::string(200, 'n') + ".bmp", name));
  EXPECT_EQ(name, std::string(80, 'n'));
}

// The path is both input and result. With no kind in the flags the old extension stays, in small
// letters; a vector layer gets .kvx and a raster layer .bmp. A dot in a folder name does not start
// an extension.
TEST(LayerFileNames, LayoutMemberFileName) {
  struct Case {
    const char* given;
    uint32_t flags;
    const char* result;
  } cases[] = {
      {"/src/logo.BMP", 0, "/d/plate__Top.bmp"},
      {"/src/logo.Jpeg", 0, "/d/plate__Top.jpeg"},
      {"/src/logo", 0, "/d/plate__Top"},
      {"/src/a.dir/logo", 0, "/d/plate__Top"},
      {"/src/logo.dxf", LF_VECTOR, "/d/plate__Top.kvx"},
      {"/src/logo.png", LF_RASTER, "/d/plate__Top.bmp"},
  };
  for (const Case& c : cases) {
    std::string path = c.given;
    MakeLyrFileName("/d/plate.kwl", "Top", path, c.flags);
    EXPECT_EQ(path, c.result) << c.given;
  }
}

// A name that already ends in _mask stays as it is, but a bare _mask counts as an ordinary name
// and becomes _mask_mask.
TEST(LayerFileNames, MaskFileName) {
  struct Case {
    const char* path;
    const char* mask;
  } cases[] = {
      {"/d/plate__logo.bmp", "/d/plate__logo_mask.bmp"},
      {"/d/plate__logo_mask.bmp", "/d/plate__logo_mask.bmp"},
      {"/d/x_mask.bmp", "/d/x_mask.bmp"},
      {"/d/_mask.bmp", "/d/_mask_mask.bmp"},
      {"/d/logo", "/d/logo_mask.bmp"},
      {"/d.x/logo", "/d.x/logo_mask.bmp"},
      {"C:\\w\\logo.bmp", "C:\\w\\logo_mask.bmp"},
  };
  for (const Case& c : cases) {
    std::string mask;
    MakeMaskFileName(mask, c.path);
    EXPECT_EQ(mask, c.mask) << c.path;
  }
}

class LayerFileNamesTable : public TLayerTableTest {};

TEST_F(LayerFileNamesTable, SetNameFromPath) {
  const int slot = AddLayers(1)[0];
  TLayer& l = gLayers->GetLyr(slot);
  l.SetNameFromPath("/d/plate__Top_logo.bmp", true);
  EXPECT_EQ(l.Name, "Top-logo");
  l.SetNameFromPath("/d/plate__Top_logo.bmp", false);
  // With false the file name is kept whole, less its extension.
  EXPECT_EQ(l.Name, "plate__Top_logo");
  l.SetNameFromPath("", true);
  // An empty path leaves the name alone, whereas the path of underscores below clears it.
  EXPECT_EQ(l.Name, "plate__Top_logo");
  l.SetNameFromPath("/d/___.bmp", true);
  EXPECT_EQ(l.Name, "");

  gLayers->DeleteLyrAt(0, true);
  TLayer* p = gLayers->GetLyrAt(0);
  ASSERT_NE(p, nullptr);
  p->SetNameFromPath("/d/photo.bmp", false);
  // Deleting the only layer leaves an entry named Background, and that name does not change.
  EXPECT_EQ(p->Name, "Background");
}

TEST_F(LayerFileNamesTable, UniqueNameSkipsEveryNameThatContainsTheCandidate) {
  std::string name;
  EXPECT_EQ(MakeUniqueLyrName(name), 1);
  EXPECT_EQ(name, "layer1");

  const std::vector<int> slots = AddLayers(3);
  gLayers->GetLyr(slots[0]).Name = "LAYER1";
  gLayers->GetLyr(slots[1]).Name = "old layer2 copy";
  gLayers->GetLyr(slots[2]).Name = "layer30";  // also holds "layer3"
  // Matching ignores case and looks anywhere in a name: LAYER1 blocks layer1, "old layer2 copy"
  // blocks layer2 and layer30 blocks layer3, so 4 is the first free number.
  EXPECT_EQ(MakeUniqueLyrName(name), 1);
  EXPECT_EQ(name, "layer4");

  // A deleted layer's name no longer counts.
  gLayers->DeleteLyrAt(0, false);
  EXPECT_EQ(MakeUniqueLyrName(name), 1);
  EXPECT_EQ(name, "layer1");
}

TEST_F(LayerFileNamesTable, UniqueNameFailsWhenAll999AreTaken) {
  std::string all;
  for (int n = 1; n <= 999; ++n) all += "layer" + std::to_string(n) + " ";
  gLayers->GetLyr(AddLayers(1)[0]).Name = all;
  std::string name = "x";
  EXPECT_EQ(MakeUniqueLyrName(name), 0);
  EXPECT_EQ(name, "");
}

}  // namespace
