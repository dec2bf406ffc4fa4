/*
 * Tests the rule for characters in layer names and the search for a layer by name. Names are read
 * as UTF-8, where broken sequences make a name invalid, and the search ignores case beyond ASCII
 * and returns a slot or -1.
 */
#include "document/layers/layer_names.h"

#include <gtest/gtest.h>

#include "document/layer_test_env.h"

namespace {

TEST(LayerNames, ValidCharacters) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"", true},
      {"Layer 12-b.v2, final", true},
      {"Фон и слой Ё", true},
      {"Café", true},
      {"bad_name", false},
      {"a/b", false},
      {"tab\there", false},
      {"semi;colon", false},
      {"\xd0", false},          // cut UTF-8 sequence
      {"\xc0\xaf", false},      // overlong '/'
      {"\xff", false},
      {"\xe2\x82\xac", false},  // a currency sign is no letter
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidLyrName(c.name), c.valid) << c.name;
}

using LayerNamesTable = TLayerTableTest;

TEST_F(LayerNamesTable, FindLyrByNameIgnoresCaseInDisplayOrder) {
  gLayers->MakePlaceholder(-1, nullptr);
  EXPECT_EQ(FindLyrByName("background"), -1);  // the placeholder alone is no layer
  DeleteAllLyrs(false);
  AddLayers(3);
  gLayers->GetLyr(0).Name = "Rose";
  gLayers->GetLyr(1).Name = "Фон";
  gLayers->GetLyr(2).Name = "rose";
  EXPECT_EQ(FindLyrByName("ROSE"), 0);
  EXPECT_EQ(FindLyrByName("фОН"), 1);
  EXPECT_EQ(FindLyrByName("Rosa"), -1);
  EXPECT_EQ(FindLyrByName("\xd0"), -1);
  gLayers->DeleteLyrAt(0, false);
  gLayers->NewLyr(2, LF_RASTER);  // slot 0 again, now listed last
  gLayers->GetLyr(0).Name = "ROSE";
  // The display order is now slots 1, 2, 0. Slots 2 and 0 both match, and slot 2 is listed first;
  // its position would be 1, so the result is a slot.
  EXPECT_EQ(FindLyrByName("Rose"), 2);
}

}  // namespace
