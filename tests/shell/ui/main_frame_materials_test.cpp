// The main frame's material file: read at creation, written at close.

#include <gtest/gtest.h>

#include "materials/material_tables.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/scripted_ui.h"

namespace {

using MainFrameMaterials = TFrameTest;

// Two windows one after the other stand for two runs. The file is written by close(), so it is
// examined only after the first window has gone.
TEST_F(MainFrameMaterials, TheDefaultListIsWrittenAtCloseAndReadByTheNextRun) {
  {
    CMainFrame f;
    TScriptedUi ui;
    f.OnCreate();
    EXPECT_FALSE(f.GetRasterSteps().empty());
    EXPECT_EQ(MaterialTables().Set(0).Materials[0].NameStr(), "Dot mode curved");
    f.close();
  }
  ASSERT_TRUE(Exists("mtf122a1.kwv"));
  const std::string first = ReadAll("mtf122a1.kwv");
  // The tables outlive the window. Without this false name the second run would pass even if it
  // never read the file.
  MaterialTables().Set(0).Materials[0].SetName("left from before");
  {
    CMainFrame f;
    TScriptedUi ui;
    f.OnCreate();
    EXPECT_EQ(MaterialTables().Set(0).Count, 5);
    EXPECT_EQ(MaterialTables().Set(0).Materials[0].NameStr(), "Dot mode curved");
    EXPECT_TRUE(ui.Shown().empty());
    f.close();
  }
  // Reading the file and writing it again must give the same bytes.
  EXPECT_EQ(ReadAll("mtf122a1.kwv"), first);
}

TEST_F(MainFrameMaterials, AnUnreadableFileIsKeptAndTheDefaultsBuilt) {
  WriteAll("mtf122a1.kwv", "not a material file at all, but long enough for a header");
  {
    CMainFrame f;
    TScriptedUi ui;
    // Queued before OnCreate, because the error is shown while the window is being created.
    ui.Answer(IDOK);
    f.OnCreate();
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Caption, "Error");
    EXPECT_NE(ui.Shown()[0].Text.find("Wrong parameter: \"Wrong header\""), std::string::npos);
    EXPECT_EQ(MaterialTables().Set(0).Count, 5);
    f.close();
  }
  // The unreadable bytes move to the .bad name, and close() then writes the defaults under the
  // usual one.
  EXPECT_EQ(ReadAll("mtf122a1.kwv.bad"),
            "not a material file at all, but long enough for a header");
  EXPECT_TRUE(Exists("mtf122a1.kwv"));
}

}  // namespace
