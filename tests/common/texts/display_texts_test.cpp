/*
 * Checks the name shown for a material, with its default name and its field size, and the test for
 * texts made of ASCII digits alone.
 */
#include "common/texts/display_texts.h"

#include <gtest/gtest.h>

TEST(GetMaterialDisplayName, TheDefaultNameIsShownAsNewInAnyCase) {
  EXPECT_EQ(GetMaterialDisplayName("New_Material", 40), "new");
  EXPECT_EQ(GetMaterialDisplayName("new_material", 40), "new");
  EXPECT_EQ(GetMaterialDisplayName("NEW_MATERIAL", 40), "new");
  // The whole name has to match: one character more or one less keeps it as given.
  EXPECT_EQ(GetMaterialDisplayName("new_material2", 40), "new_material2");
  EXPECT_EQ(GetMaterialDisplayName("New_Materia", 40), "New_Materia");
  EXPECT_EQ(GetMaterialDisplayName("Granite", 40), "Granite");
}

TEST(GetMaterialDisplayName, TheFieldSizeLimitsNameAndComparison) {
  // The size counts a closing zero, so 6 leaves five characters, "Black", and 1 leaves none.
  EXPECT_EQ(GetMaterialDisplayName("Black granite", 6), "Black");
  EXPECT_EQ(GetMaterialDisplayName("Granite", 8), "Granite");
  EXPECT_EQ(GetMaterialDisplayName("Granite", 1), "");
  EXPECT_EQ(GetMaterialDisplayName("Granite", 0), "");
  // Only the first size characters are compared, as a field of that size holds no more.
  EXPECT_EQ(GetMaterialDisplayName("new_material2", 12), "new");
  // At 13 the final "2" is compared too, so this is not the default name, yet only twelve
  // characters fit.
  EXPECT_EQ(GetMaterialDisplayName("new_material2", 13), "new_material");
  EXPECT_EQ(GetMaterialDisplayName("new_material2", 14), "new_material2");
}

TEST(IsDigitsOnly, DigitsOrNothing) {
  EXPECT_TRUE(IsDigitsOnly(""));
  EXPECT_TRUE(IsDigitsOnly("0123456789"));
  // The last text is a full-width digit, which is no ASCII digit.
  for (const char* text : {"12a", " 12", "-1", "1.5", "+3", "１"})
    EXPECT_FALSE(IsDigitsOnly(text)) << text;
}
