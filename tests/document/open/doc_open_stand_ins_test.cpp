// What opening a document meets while the parts it hands files to are not built: each of them
// tells the user, fails, or answers a neutral value (docs/stand-ins.md).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "common/texts/string_table.h"
#include "document/seams/null/window/null_doc_frame_services.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "document/seams/null/core/null_vec_import_services.h"
#include "document/seams/null/core/null_work_state_services.h"
#include "document/seams/null/core/null_work_thread_services.h"
#include "support/scripted_ui.h"

namespace {

TEST(DocOpenStandIns, WhatCannotBeOpenedYetIsToldAndFails) {
  TNullToolpathServices toolpath;
  TNullVecImportServices import;
  const struct {
    const char* what;
    std::function<bool(int& errorId)> open;  // true when it failed as it should
    const char* told;
  } cases[] = {
      {"a milling toolpath",
       [&](int& e) { return toolpath.OpenMillToolpath("/d/path.nc", e) != 0; },
       "Opening milling toolpaths is not available in this version yet: \"/d/path.nc\""},
      {"a DXF or G-code file as vectors",
       [&](int& e) {
         std::string converted;
         int zWithXy = 0;
         int32_t orgX = 0, orgY = 0;
         return import.ImportVecFile("/d/drawing.dxf", false, true, converted, zWithXy, orgX,
                                     orgY, e) < 1;
       },
       "Opening DXF and G-code files is not available in this version yet: \"/d/drawing.dxf\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedUi ui;
    ui.Answer(IDOK);
    int errorId = 99;
    EXPECT_TRUE(c.open(errorId));
    EXPECT_EQ(0, errorId);  // shown already
    ASSERT_EQ(1u, ui.Shown().size());
    EXPECT_EQ(c.told, ui.Shown()[0].Text);
    EXPECT_EQ("Warning", ui.Shown()[0].Caption);
  }
}

TEST(DocOpenStandIns, TheOtherAnswersAreNeutral) {
  TScriptedUi ui;
  TNullToolpathServices toolpath;
  TNullVecImportServices import;
  TNullDocFrameServices frame;
  TNullWorkThreadServices workThread;
  TNullWorkStateServices workState;
  ASSERT_TRUE(frame.ApplyPendingTransform());
  EXPECT_EQ(0u, workThread.GetResumeFlags());
  // The colour layers' files follow the one name rule whoever writes them.
  EXPECT_EQ("/d/plate__color0.kvx", import.MakeVecLayerFileName(0, "/d/plate.kwl"));
  // A DXF in milling needs the core's toolpath: without it nothing is converted.
  EXPECT_NE(0, import.ConvertDxfToGCode("/d/drawing.dxf", "/d/drawing.tap"));
  frame.ClearWorkRegion();
  toolpath.CheckDeepDive(false);
  workState.LoadWorkState("/d/photo.bmp");
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace
