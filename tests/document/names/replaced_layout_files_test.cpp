/*
 * Checks which files of an earlier layout are removed once a new one of the same name takes its
 * place. A TReplacedLayoutFiles is built from the list of old files before anything is written,
 * and DeleteLeftovers runs after the new layout stands. The second test takes the same path
 * through MakeLayout, with a fake document service that supplies the name, the list and the
 * outcome of the save.
 */
#include "document/names/replaced_layout_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/fake_document_services.h"
#include "document/layer_test_env.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class ReplacedLayoutFiles : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    for (const char* name : {"Garden.kwl", "Garden.eps", "Garden__Sky.bmp", "Garden__Old.bmp",
                             "Garden__Old_mask.bmp", "garden__x.bmp"})
      WriteText(Dir.File(name), "old");
    Earlier = {Dir.File("Garden.eps"), Dir.File("Garden.kwl"), Dir.File("Garden__Old.bmp"),
               Dir.File("Garden__Old_mask.bmp"), Dir.File("Garden__Sky.bmp")};
  }
  bool Exists(const char* name) const { return fs::exists(Dir.File(name)); }

  TTempFolder Dir;
  std::vector<std::string> Earlier;
  TFakeDocumentServices Files;
};

}  // namespace

TEST_F(ReplacedLayoutFiles, WhatTheNewLayoutWroteOrUsesStaysTheRestGoes) {
  // This must come before the writes below: Garden__Sky.bmp is no layer's source here, so it is
  // kept just because it changed after this point.
  const TReplacedLayoutFiles replaced(Earlier);
  // The new layout rewrites its file and one member, and a layer uses another file as it is.
  WriteText(Dir.File("Garden.kwl"), "new layout");
  fs::remove(Dir.File("Garden__Sky.bmp"));
  WriteText(Dir.File("Garden__Sky.bmp"), "new");
  TLayer& l = gLayers->GetLyr(AddLayers(1)[0]);
  l.SrcPath = Dir.File("Garden__Old.bmp");
  gLayers->LayoutPath = Dir.File("Garden.kwl");
  replaced.DeleteLeftovers();
  EXPECT_TRUE(Exists("Garden.kwl"));
  EXPECT_TRUE(Exists("Garden__Sky.bmp"));
  EXPECT_TRUE(Exists("Garden__Old.bmp"));
  // The mask was neither rewritten nor named by a layer's SrcPath, so it goes even though its
  // picture stays.
  EXPECT_FALSE(Exists("Garden__Old_mask.bmp"));
  EXPECT_FALSE(Exists("Garden.eps"));
  EXPECT_TRUE(Exists("garden__x.bmp"));  // another layout's file was never listed
}

TEST_F(ReplacedLayoutFiles, MakingALayoutDeletesThemOnlyAfterASuccessfulSave) {
  Files.LayoutName = Dir.File("Garden.kwl");
  Files.ReplacedFiles = Earlier;
  // After a failed save the old files are all the user has, so each must survive.
  Files.SaveOk = false;
  EXPECT_EQ(gLayers->MakeLayout(""), 0);
  for (const std::string& f : Earlier) EXPECT_TRUE(fs::exists(f)) << f;

  Files.SaveOk = true;
  EXPECT_EQ(gLayers->MakeLayout(""), 1);
  // The layout's own file is the new one.
  for (const std::string& f : Earlier)
    EXPECT_EQ(fs::exists(f), f == Dir.File("Garden.kwl")) << f;
  EXPECT_TRUE(Exists("garden__x.bmp"));
}
