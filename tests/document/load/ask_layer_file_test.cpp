#include "document/load/ask_layer_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/layer_test_env.h"
#include "document/open/fake_grey_converter.h"
#include "document/seams/null/core/null_vec_import_services.h"
#include "support/file_contents.h"
#include "support/installed_seam.h"
#include "support/scripted_ui.h"

namespace {

// The vector import: converts every file into "<path>.kvx" with its origin, or fails.
class TFakeImport final : public TNullVecImportServices {
 public:
  int Result = 1;
  std::vector<std::pair<std::string, bool>> Calls;  // path, as G-code
  int ImportVecFile(const std::string& path, bool isGCode, bool, std::string& converted, int&,
                    int32_t& orgX, int32_t& orgY, int& errorId) override {
    Calls.emplace_back(path, isGCode);
    converted = path + ".kvx";
    orgX = 160;
    orgY = 320;
    errorId = Result == 1 ? 0 : 306;
    return Result;
  }

 private:
  TInstalledSeam<IVecImportServices> Installed{gVecImportServices, this};
};

class AskFile : public TLayerTableTest {
 protected:
  // Chooses the file (written first) in the dialog and runs the choice.
  bool Ask(const std::string& name, bool layout = false) {
    const std::string path = Home.File(name);
    EXPECT_TRUE(WriteText(path, "content of " + name));
    Ui.ChooseFile(path);
    Choice = TLayerFileChoice();
    return AskLayerFile(Choice, layout);
  }

  TScriptedUi Ui;
  TFakeGreyConverter Converter;
  TFakeImport Import;
  TLayerFileChoice Choice;
};

TEST_F(AskFile, TheDialogOffersPicturesAndVectors) {
  Ui.ChooseFile("");
  EXPECT_FALSE(AskLayerFile(Choice, false));
  EXPECT_TRUE(Choice.Cancelled);
  EXPECT_EQ(Choice.ErrorId, 0);
  const auto dialogs = Ui.FileDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(dialogs[0].Save);
  EXPECT_EQ(dialogs[0].DefaultExt, "bmp");
  EXPECT_EQ(dialogs[0].Filter,
            "Images and vectors (*.bmp,*.kvx,*.dxf,*.tap)|*.bmp;*.kvx;*.dxf;*.tap|Bitmap images "
            "(*.bmp)|*.bmp|Vectors (*.kvx,*.dxf,*.tap)|*.kvx;*.dxf;*.tap||");
}

TEST_F(AskFile, TheExtensionGivesTheKind) {
  struct Case {
    const char* name;
    uint32_t kind;
    const char* path;  // the chosen path afterwards, in the home folder
    bool imported, gcode;
  } cases[] = {
      {"a.bmp", LYR_FILE_PICTURE, "a.bmp", false, false},
      {"b.PNG", LYR_FILE_PICTURE, "b.bmp", false, false},
      {"c.jpeg", LYR_FILE_PICTURE, "c.bmp", false, false},
      {"d.kvx", LYR_FILE_VECTOR, "d.kvx", false, false},
      {"e.KVX", LYR_FILE_VECTOR, "e.KVX", false, false},
      {"f.dxf", LYR_FILE_VECTOR, "f.dxf.kvx", true, false},
      {"g.tap", LYR_FILE_VECTOR | LYR_FILE_CONVERTED, "g.tap.kvx", true, true},
      {"h.nc", LYR_FILE_VECTOR | LYR_FILE_CONVERTED, "h.nc.kvx", true, true},
      {"i.Cnc", LYR_FILE_VECTOR | LYR_FILE_CONVERTED, "i.Cnc.kvx", true, true},
      {"j.ncd", LYR_FILE_VECTOR | LYR_FILE_CONVERTED, "j.ncd.kvx", true, true},
      {"noext", LYR_FILE_PICTURE, "noext.bmp", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Import.Calls.clear();
    ASSERT_TRUE(Ask(c.name));
    EXPECT_EQ(Choice.Kind, c.kind);
    EXPECT_EQ(Choice.Path, Home.File(c.path));
    ASSERT_EQ(Import.Calls.size(), c.imported ? 1u : 0u);
    if (c.imported) {
      EXPECT_EQ(Import.Calls[0].second, c.gcode);
      EXPECT_EQ(Choice.OrgOfsX, 160);
    }
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(AskFile, AFailedImportGivesItsMessage) {
  Import.Result = 0;
  EXPECT_FALSE(Ask("drawing.dxf"));
  EXPECT_EQ(Choice.ErrorId, 306);
  EXPECT_FALSE(Choice.Cancelled);
}

TEST_F(AskFile, AVectorFileThatCannotBeOpenedIsRefused) {
  Ui.ChooseFile(Home.File("gone.tap"));
  EXPECT_FALSE(AskLayerFile(Choice, false));
  EXPECT_EQ(Choice.ErrorId, 834);
  EXPECT_TRUE(Import.Calls.empty());
}

TEST_F(AskFile, ALayoutMemberIsCopiedBesideTheLayout) {
  gLayers->LayoutPath = Home.File("plate.kwl");
  ASSERT_TRUE(Ask("photo.bmp", true));
  EXPECT_EQ(Choice.Path, Home.File("plate__photo.bmp"));
  EXPECT_EQ(ReadText(Choice.Path), "content of photo.bmp");
  // A picture converted keeps the member name with its own extension first.
  ASSERT_TRUE(Ask("Shot.PNG", true));
  EXPECT_TRUE(std::filesystem::exists(Home.File("plate__Shot.png")));
  EXPECT_EQ(Choice.Path, Home.File("plate__Shot.bmp"));
  // The member itself chosen again is not copied onto itself.
  Ui.ChooseFile(Home.File("plate__photo.bmp"));
  ASSERT_TRUE(AskLayerFile(Choice, true));
  EXPECT_EQ(Choice.Path, Home.File("plate__photo.bmp"));
}

TEST_F(AskFile, ALayoutMemberWhoseNameIsTakenAsksForAnother) {
  gLayers->LayoutPath = Home.File("plate.kwl");
  const int slot = gLayers->NewLyr(0, LF_RASTER);
  gLayers->GetLyr(slot).Name = "Photo";
  // No layer-name dialog yet: the user is told so, and the choice ends.
  Ui.Answer(IDOK);
  EXPECT_FALSE(Ask("photo.bmp", true));
  EXPECT_TRUE(Choice.Cancelled);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "\"Layer name\" is not available in this version yet");
  EXPECT_FALSE(std::filesystem::exists(Home.File("plate__photo.bmp")));
}

TEST_F(AskFile, ALayoutMemberWithoutANameIsRefused) {
  gLayers->LayoutPath = Home.File("plate.kwl");
  EXPECT_FALSE(Ask("___.bmp", true));
  EXPECT_EQ(Choice.ErrorId, 834);
}

TEST_F(AskFile, APngWhoseTwinExistsAsksAndCancelEndsQuietly) {
  ASSERT_TRUE(WriteText(Home.File("photo.bmp"), "twin"));
  Ui.Answer(IDCANCEL);
  EXPECT_FALSE(Ask("photo.png"));
  EXPECT_FALSE(Choice.Cancelled);
  EXPECT_EQ(Choice.ErrorId, 0);
  EXPECT_EQ(Ui.Shown().size(), 1u);
  EXPECT_TRUE(Converter.Calls.empty());
}

}  // namespace
