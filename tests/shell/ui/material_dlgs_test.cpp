/*
 * Runs the material name dialog and the add question as real Qt dialogs over the material tables.
 * A TModalAnswerer is set up before the call that opens the dialog; its callback types and clicks
 * while that call is still waiting. The call then returns the id of the button that closed the
 * dialog, and the test looks at the table and the layer. Message boxes go to the scripted Ui, so
 * their answers are queued beforehand.
 */
#include "shell/ui/material_dlgs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "materials/material_name_flow.h"
#include "materials/material_test_env.h"
#include "raster/material/material_marks.h"
#include "support/ui/modal_answerer.h"

namespace {

class MaterialDlgs : public TMaterialTablesTest {
 protected:
  void SetUp() override {
    TMaterialTablesTest::SetUp();
    ASSERT_TRUE(Tables.ResetMaterials(false, false));
    // Entry 1 is the starting point of the tests: its name fills the edit, and the layer's
    // material is a copy of it.
    Tables.SelectMaterial(1, true, false);  // "Dot mode"
    SetMaterialDialogs(&Qt);
  }
  void TearDown() override {
    // The fixture's own dialogs go back first, so that the pointer to Qt is not left behind when
    // this object is destroyed.
    SetMaterialDialogs(&Dialogs);
    TMaterialTablesTest::TearDown();
  }
  CQtMaterialDialogs Qt{nullptr};
};

QLineEdit* NameEdit(QWidget* dlg) { return dlg->findChild<QLineEdit*>("1198"); }
QAbstractButton* Button(QWidget* dlg, int id) {
  return dlg->findChild<QAbstractButton*>(QString::number(id));
}

// Replaces the edit's text as the user would type it.
void Type(QWidget* dlg, const QString& text) {
  QLineEdit* edit = NameEdit(dlg);
  ASSERT_TRUE(edit);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

TEST_F(MaterialDlgs, NameIsCutAtTheSemicolon) {
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "190");
    EXPECT_EQ(dlg->windowTitle(), "Save material");
    EXPECT_EQ(NameEdit(dlg)->text(), "Dot mode");
    Type(dlg, "granite;polished");
    Button(dlg, 1)->click();
  });
  EXPECT_EQ(AskMaterialName(14), 1);
  // A new name is appended as the table's last entry, and the layer moves to it.
  const TMaterialSet& s = Tables.Set(0);
  EXPECT_EQ(s.Materials[s.Count - 1].NameStr(), "granite");
  EXPECT_EQ(Layer().MaterialIndex, s.Count - 1);
}

TEST_F(MaterialDlgs, HundredCharactersPassAndMoreAreRefused) {
  Ui.Answer(IDOK);
  TModalAnswerer answer([this](QWidget* dlg) {
    // The limit is 100 characters: 101 bring the message and leave the dialog open for another
    // try, and exactly 100 are accepted.
    Type(dlg, QString(101, 'x'));
    Button(dlg, 1)->click();
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(Ui.Shown().size(), 1u);
    EXPECT_EQ(Ui.Shown()[0].Text, "Material name is too long. Need to truncate.");
    Type(dlg, QString(100, 'x'));
    Button(dlg, 1)->click();
  });
  EXPECT_EQ(AskMaterialName(14), 1);
  EXPECT_EQ(Layer().Material.NameStr(), std::string(100, 'x'));
}

TEST_F(MaterialDlgs, AnotherEntrysNameAsksAndNoKeepsDialogAndTable) {
  // A marker in the layer's copy: had the answer No still saved it, the 123 would turn up in entry
  // 3 of the table.
  Layer().Material.ZClrnce = 123;
  Ui.Answer(IDNO);
  TModalAnswerer answer([this](QWidget* dlg) {
    Type(dlg, "Amplitude");
    Button(dlg, 1)->click();
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(Ui.Shown().size(), 1u);
    EXPECT_EQ(Ui.Shown()[0].Text, "This material already exists. Change it's parameters?");
    Button(dlg, 2)->click();
  });
  EXPECT_EQ(AskMaterialName(14), 2);
  EXPECT_NE(Tables.Set(0).Materials[3].ZClrnce, 123);
  EXPECT_EQ(Layer().MaterialIndex, 1);
}

TEST_F(MaterialDlgs, FullTableRefusesANewName) {
  TMaterialSet& s = Tables.Set(0);
  while (s.Count < MAX_MATERIALS) {
    TMaterial m = s.Materials[0];
    // The count makes each name different (m5, then m6), so the table fills with distinct entries.
    m.SetName("m" + std::to_string(s.Count));
    s.Append(m);
  }
  Ui.Answer(IDOK);
  TModalAnswerer answer([this](QWidget* dlg) {
    // The name is cut at the semicolon to " basalt " and then trimmed; the edit shows the
    // resulting "basalt" even though the full table refuses it.
    Type(dlg, " basalt ;rough");
    Button(dlg, 1)->click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(NameEdit(dlg)->text(), "basalt");
    ASSERT_EQ(Ui.Shown().size(), 1u);
    EXPECT_EQ(Ui.Shown()[0].Text,
              "Coud not add new material to list. Please save as one of existing.");
    Button(dlg, 2)->click();
  });
  EXPECT_EQ(AskMaterialName(14), 2);
  EXPECT_EQ(s.Count, MAX_MATERIALS);
}

TEST_F(MaterialDlgs, RenameOntoAnExistingName) {
  Ui.Answer(IDOK);
  TModalAnswerer answer([this](QWidget* dlg) {
    // Names are compared without regard to case, so this meets "Amplitude". Renaming, unlike
    // saving, offers no overwrite: it reports an error and keeps the dialog open.
    Type(dlg, "AMPLITUDE");
    Button(dlg, 1)->click();
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(Ui.Shown().size(), 1u);
    EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
    EXPECT_EQ(Ui.Shown()[0].Text,
              "The material with this name is already exists in list. Please change name.");
    Button(dlg, 2)->click();
  });
  EXPECT_EQ(AskMaterialName(7), 2);
  EXPECT_EQ(Layer().Material.NameStr(), "Dot mode");
}

TEST_F(MaterialDlgs, RestoreNeedsADifference) {
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_EQ(Button(dlg, 3)->text(), "Restore");
    EXPECT_FALSE(Button(dlg, 3)->isEnabled());
    Button(dlg, 2)->click();
  });
  EXPECT_EQ(AskMaterialName(14), 2);
}

TEST_F(MaterialDlgs, RestoreGivesTheEntryBack) {
  Layer().Material.CpStep += 100;
  // The layer's material now differs from its entry; the difference mask is brought up to date
  // before the dialog opens, and Restore is then enabled.
  Tables.UpdateMtDiffMask(-1, nullptr);
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_TRUE(Button(dlg, 3)->isEnabled());
    Button(dlg, 3)->click();
  });
  EXPECT_EQ(AskMaterialName(14), 3);
  EXPECT_TRUE(Layer().Material.IsEqual(Tables.Set(0).Materials[1]));
}

TEST_F(MaterialDlgs, EscInTheAddQuestionStopsTheRebuild) {
  // Values that mark the two entries as changed, so that a rebuild of the table would show.
  Tables.Set(0).Materials[0].ZClrnce = 999;
  Tables.Set(0).Materials[2].ZClrnce = 999;
  Ui.Answer(IDNO);  // keep the materials of the table
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "303");
    EXPECT_EQ(dlg->windowTitle(), "Warning");
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  EXPECT_FALSE(Tables.ResetMaterials(true, true));
  // Esc makes the reset return false, and entry 2 still has its marker.
  EXPECT_EQ(Tables.Set(0).Materials[2].ZClrnce, 999);
}

}  // namespace
