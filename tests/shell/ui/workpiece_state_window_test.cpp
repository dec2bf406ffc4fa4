/*
 * Starts the main frame from prepared ini values and checks the workpiece that lands in gDoc. Both
 * tests fill gIniState after ReadIniFile and before OnCreate, which takes the values over; closing
 * the frame writes the current workpiece back to the ini file. The state is global, so each test
 * resets it at its end.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/config/ini_state.h"
#include "document/doc/kwelt_doc.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/scripted_ui.h"

namespace {

using WorkpieceState = TFrameTest;

TEST_F(WorkpieceState, TheLastSessionsWorkpieceComesBackWithItsOutlineAndIsKeptAtTheEnd) {
  ReadIniFile();
  gIniState.Values[INI_VERSION] = GetVersionText();
  // A 300 x 200 mm ellipse anchored at its top centre.
  gIniState.Values[INI_STONE_OPT] = "1,5,(0,0),(4800000,3200000)";
  {
    CMainFrame f;
    TScriptedUi ui;
    f.OnCreate();
    ASSERT_NE(gDoc, nullptr);
    EXPECT_EQ(gDoc->Stone.Shape, STONE_ELLIPSE);
    EXPECT_EQ(gDoc->Stone.ZeroKind, 5);
    EXPECT_EQ(gDoc->Stone.Width, 4800000);
    EXPECT_EQ(gDoc->Stone.Height, 3200000);
    EXPECT_EQ(gDoc->StoneContour.size(), 116u);
    // Sizes count 1/16000 mm and outline points count µm: 4800000 / 16000 = 300 mm = 300000 µm.
    // The outline thus starts at the ellipse's rightmost point, at half of the 200 mm height.
    EXPECT_EQ(gDoc->StoneContour.front(), (Txy{300000, 100000}));
    gDoc->Stone.Width = 4000000;
    f.close();
    EXPECT_TRUE(ui.Shown().empty());
  }
  const std::string ini = ReadAll("ini122a1.kwv");
  EXPECT_NE(ini.find("\r\nStoneOpt = 1,5,(0,0),(4000000,3200000)\r\n"), std::string::npos) << ini;
  gIniState.Reset();
}

TEST_F(WorkpieceState, AContourWhoseFileIsGoneStartsAsTheDefaultRectangle) {
  ReadIniFile();
  gIniState.Values[INI_VERSION] = GetVersionText();
  gIniState.Values[INI_STONE_OPT] = "2,0,(0,0),(4800000,3200000)";
  gIniState.Values[INI_ST_CONTOUR] = DataPath("gone.eps");
  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  EXPECT_EQ(gDoc->Stone, TStoneInfo());
  EXPECT_EQ(gDoc->StoneContour.size(), 5u);
  EXPECT_TRUE(ui.Shown().empty());
  f.close();
  gIniState.Reset();
}

}  // namespace
