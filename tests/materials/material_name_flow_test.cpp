/*
 * Tests what the name dialog does with its answers: saving the layer's material under a name,
 * renaming it, or restoring the table entry. MtNameDlgInit supplies the start state, MtNameDlgYes
 * takes the typed text and stores or refuses it, and MtNameDlgNo handles the other button. The
 * flags decide the mode: here 14 stores the material in the table, while 7 renames the layer's
 * material and adds no entry.
 */
#include "materials/material_name_flow.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "raster/material/material_marks.h"

#include "materials/material_test_env.h"

namespace {

class SaveMaterial : public TMaterialTablesTest {
 protected:
  void SetUp() override {
    TMaterialTablesTest::SetUp();
    ASSERT_TRUE(Tables.ResetMaterials(false, false));
    Tables.SelectMaterial(1, true, false);  // "Dot mode"
  }
  std::string Yes(int flags, std::string text) {
    MtNameDlgYes(flags, text);
    return text;
  }
};

TEST_F(SaveMaterial, NameIsCutAtTheSemicolonAndTrimmed) {
  std::string text = "  granite;polished";
  ASSERT_TRUE(MtNameDlgYes(14, text));
  const TMaterialSet& s = Tables.Set(0);
  EXPECT_EQ(s.Materials[s.Count - 1].NameStr(), "granite");
  EXPECT_EQ(Layer().Material.NameStr(), "granite");
  EXPECT_EQ(Layer().MaterialIndex, s.Count - 1);
}

TEST_F(SaveMaterial, NameLengthLimit) {
  // 100 characters are still accepted; 101 are refused and the table keeps its count.
  std::string hundred(100, 'n');
  ASSERT_TRUE(MtNameDlgYes(14, hundred));
  EXPECT_TRUE(Ui.Shown().empty());
  std::string more(101, 'm');
  const int count = Tables.Set(0).Count;
  Ui.Answer(IDOK);
  EXPECT_FALSE(MtNameDlgYes(14, more));
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Material name is too long. Need to truncate.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  EXPECT_EQ(Tables.Set(0).Count, count);
  // The cut at the semicolon leaves one blank and trimming leaves nothing, so this counts as no
  // name.
  std::string empty = " ;x";
  Ui.Answer(IDOK);
  EXPECT_FALSE(MtNameDlgYes(14, empty));
  EXPECT_EQ(Ui.Shown().back().Text, "Please assign a name to material.");
}

TEST_F(SaveMaterial, AnotherEntrysNameAsksAndNoKeepsTheTable) {
  Layer().Material.ZClrnce = 123;
  // The layer belongs to entry 1 while this name is that of entry 3, so a question comes before
  // the overwrite.
  std::string text = "Amplitude";
  Ui.Answer(IDNO);
  EXPECT_FALSE(MtNameDlgYes(14, text));
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "This material already exists. Change it's parameters?");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_NE(Tables.Set(0).Materials[3].ZClrnce, 123);
  EXPECT_EQ(Layer().MaterialIndex, 1);
  // Yes stores it there and writes the file.
  Ui.Answer(IDYES);
  EXPECT_TRUE(MtNameDlgYes(14, text));
  EXPECT_EQ(Tables.Set(0).Materials[3].ZClrnce, 123);
  EXPECT_EQ(Layer().MaterialIndex, 3);
  EXPECT_TRUE(std::filesystem::exists(Tables.MaterialFile()));
}

TEST_F(SaveMaterial, OwnEntrysNameReplacesItWithoutAQuestion) {
  Layer().Material.ZClrnce = 124;
  Tables.SetMtModified(1);
  // Names are compared without regard to case, so this is the layer's own entry 1.
  std::string text = "dot MODE";
  EXPECT_TRUE(MtNameDlgYes(14, text));
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(Tables.Set(0).Materials[1].ZClrnce, 124);
  EXPECT_EQ(Tables.MtModified, 0);
}

TEST_F(SaveMaterial, FullTableRefusesANewName) {
  TMaterialSet& s = Tables.Set(0);
  while (s.Count < MAX_MATERIALS) {
    TMaterial m = s.Materials[0];
    m.SetName("m" + std::to_string(s.Count));
    s.Append(m);
  }
  std::string text = " basalt ;x";
  Ui.Answer(IDOK);
  EXPECT_FALSE(MtNameDlgYes(14, text));
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Coud not add new material to list. Please save as one of existing.");
  // The text is passed by reference and comes back cut and trimmed, even when the save is refused.
  EXPECT_EQ(text, "basalt");
  EXPECT_EQ(s.Count, MAX_MATERIALS);
  // The layer takes the name although the table had no room for it.
  EXPECT_EQ(Layer().Material.NameStr(), "basalt");
}

TEST_F(SaveMaterial, RenameOntoAnExistingName) {
  // This matches "Amplitude" despite the case; a rename offers no replacement, only a refusal.
  std::string text = "amplitude";
  Ui.Answer(IDOK);
  EXPECT_FALSE(MtNameDlgYes(7, text));
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "The material with this name is already exists in list. Please change name.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  text = "slate";
  const int count = Tables.Set(0).Count;
  EXPECT_TRUE(MtNameDlgYes(7, text));
  EXPECT_EQ(Layer().Material.NameStr(), "slate");
  EXPECT_EQ(Tables.Set(0).Count, count);
}

TEST_F(SaveMaterial, RestoreButtonFollowsTheDifference) {
  Tables.MtDiffMask = 0;
  // A mask of 0 means the layer equals its entry, so there is nothing to restore and the button is
  // disabled.
  TMtNameDlgInit init = MtNameDlgInit(14);
  EXPECT_TRUE(init.NoIsRestore);
  EXPECT_FALSE(init.NoEnabled);
  EXPECT_EQ(init.Name, "Dot mode");
  Tables.MtDiffMask = MTD_STEP;
  EXPECT_TRUE(MtNameDlgInit(14).NoEnabled);
  EXPECT_FALSE(MtNameDlgInit(6).NoIsRestore);
  // The name given to fresh materials, here in lower case, is offered as an empty field.
  Layer().Material.SetName("new_material");
  EXPECT_EQ(MtNameDlgInit(6).Name, "");
}

TEST_F(SaveMaterial, NoRestoresTheEntry) {
  // The changed step and the flag are what the restore has to undo.
  Layer().Material.CpStep += 100;
  Tables.SetMtModified(1);
  MtNameDlgNo(MTN_RESTORE);
  EXPECT_TRUE(Layer().Material.IsEqual(Tables.Set(0).Materials[1]));
  EXPECT_EQ(Tables.MtModified, 0);
  EXPECT_EQ(Tables.MtDlgOpen, 0);
}

}  // namespace
