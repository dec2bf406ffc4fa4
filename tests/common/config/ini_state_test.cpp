/*
 * Exercises the state kept between runs. ReadIniFile fills gIniState.Values from the file,
 * ApplyIniState checks them and spreads them over XOptions and a frame record, CollectIniState
 * gathers both back and WriteIniFile stores the result. gIniState and XOptions are shared by the
 * whole process, so the fixture prepares them before each test. ReadIniFile has to run first,
 * because it sets the name the writer needs. Several values count only under the right version,
 * and a broken ZToolPosRef or Gradient ends a chain, leaving the search text and panel order after
 * it untouched. The IniEntries tests call the single parsers and formatters without a file.
 */
#include "common/config/ini_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/config/config_file_names.h"
#include "common/config/recent_docs.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/named_pipe.h"
#include "support/options_guard.h"
#include "support/temp_home.h"

namespace {

class IniState : public ::testing::Test {
 protected:
  // Does not call ReadIniFile, so gIniState has no file name yet. Each test calls it before
  // writing a file, and one test relies on the name still being absent.
  void SetUp() override {
    SavedCwd = std::filesystem::current_path();
    gIniState.Reset();
    ResetCfgFileName();
    XOptions.ZCtl.Val[ZCTL_Z_LIMIT_FIELD] = 350000;  // 14000 steps of 400 without a frame
    // With this switch off, IsExtView comes out as 0 when no state was read.
    XOptions.IsExtViewEnable = 1;
    // The layout view is taken from the file only in this mode.
    XOptions.Mode = MD_ENGRAVE;
  }
  void TearDown() override {
    // Applying a WorkDir moves the whole process, so the folder is put back for the tests that
    // follow.
    std::filesystem::current_path(SavedCwd);
    gIniState.Reset();
    ResetCfgFileName();
  }

  // Gives access to the stored text itself, for setting as well as reading. The key must be a
  // valid index.
  static std::string& V(int key) { return gIniState.Values[static_cast<size_t>(key)]; }
  // Reads the file and applies it to a frame record that starts as given.
  static TIniFrameState Applied(const std::string& text, TIniFrameState frame = {}) {
    WriteText(gIniState.FileName, text);
    ReadIniFile();
    ApplyIniState(frame);
    return frame;
  }

  TTempHome Home;
  TOptionsGuard Options;
  std::filesystem::path SavedCwd;
};

// Each value here lies within what ApplyIniState accepts, so the frame comes back unchanged after
// being written and read. One value out of range would be replaced by a default and break the
// round trip.
TIniFrameState SampleFrame() {
  TIniFrameState f;
  f.Placement = {44, 2, WIN_SHOW_MAXIMIZED, -1, -1, -8, -8, {10, 20, 1210, 920}};
  f.LayoutView = true;
  f.VectorScreenMode = true;
  f.VectorTable = 1;
  // Kind -2 is the one whose rectangle is read back. The rectangle lies inside the 1600000 by
  // 3200000 workpiece set below, so clamping does not alter it.
  f.WRgn = {3, {0.5, 2.25}, -2, {100, 200, 3000, 4000}};
  f.LayoutEditMode = 1;
  f.Stone = {1, 4, 7, 8, 1600000, 3200000, ""};
  // Lies within the 14000 steps that the Z limit allows below zero.
  f.ZToolPosRef = -5000;
  // Positive, yet accepted in this second place, whereas a positive first position becomes 0.
  f.ZToolPosWZeroZ = 1000000;
  f.PanelOrder = {7, 2, 0};
  // The other panels are left unset, which lets the test see that they are written as empty
  // values.
  f.PanelPos[1] = TPanelPos{{1, 2, 3, 4}, {5, 6, 7, 8}, 1, 0};
  // Ten widths, as list 2 has ten columns. The other lists stay empty and come back as their
  // defaults.
  f.ColumnWidths[2] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  return f;
}

}  // namespace

TEST_F(IniState, NamesCarryConfigurationOneWhateverRuns) {
  // The configuration is chosen before the read that builds the names; even so both names carry 1
  // and not 3.
  ChooseConfiguration({"-cfg3"});
  ReadIniFile();
  EXPECT_EQ(gIniState.FileName, Home.Path + "/vorblen/ini122a1.kwv");
  // A printf pattern: number 7 would give doc07_122a1.kwv.
  EXPECT_EQ(gIniState.WorkLayoutPattern, Home.Path + "/vorblen/doc%02d_122a1.kwv");
  for (const std::string& v : gIniState.Values) EXPECT_TRUE(v.empty());
  EXPECT_STREQ(IniKeyName(0), "Version");
  EXPECT_STREQ(IniKeyName(31), "MillMdlPanelPos");
  EXPECT_EQ(IniKeyName(32), nullptr);
}

TEST_F(IniState, WrittenWithCrLfInKeyOrderAndReadBack) {
  ReadIniFile();
  XOptions.IsFullScreen = 1;
  XOptions.IsTonesEngraveOn = 1;
  XOptions.IsExtView = 1;
  XOptions.ImgSizeProportional = 1;
  // The zooms, units, quality and gradient numbers differ from their defaults, so a value lost on
  // the way cannot look right by chance.
  XOptions.ZoomNormal = 250;
  XOptions.ZoomLayout = 75;
  XOptions.ImgSizeUnit = 2;
  XOptions.StonePreviewQuality = 3;
  // Without laser engraving the tone graph would be forced back to 0 when the file is applied, and
  // the 1 set below would not survive.
  XOptions.IsLaserEngrave = 1;
  XOptions.ToneGraphSel = 1;
  XOptions.GradWidthMm = 62.5;
  XOptions.GradHeightMm = 40;
  XOptions.GradGapPix = 1;
  XOptions.GradNTones = 32;
  XOptions.GradBlackSide = 0;
  XOptions.IsGradBorder = 1;
  XOptions.SearchText = "G0 X1";
  CollectIniState(SampleFrame());
  // The zero point is not part of the frame record, so its text is put in by hand, after
  // CollectIniState so that nothing replaces it.
  V(INI_WZERO) = "(1,2,3)";
  ASSERT_TRUE(WriteIniFile());

  const std::string text = ReadText(gIniState.FileName);
  std::istringstream lines(text);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    ASSERT_FALSE(line.empty());
    // getline splits at the LF, so a line written with CR LF still ends in the CR.
    EXPECT_EQ(line.back(), '\r') << n;
    // rfind with position 0 succeeds only if the line begins with this key's name and " = ", which
    // fixes the order of the keys as well.
    EXPECT_EQ(line.rfind(std::string(IniKeyName(n)) + " = ", 0), 0u) << line;
    ++n;
  }
  EXPECT_EQ(n, INI_N_KEYS);
  EXPECT_NE(text.find("Version = 12.2A\r\n"), std::string::npos);
  EXPECT_NE(text.find("WinPlacement = 44,2,3,(-1,-1),(-8,-8),(10,20,1210,920)\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Screen = (1,1,1,1,1),(1,2),(250,75),3,1,1\r\n"), std::string::npos);
  EXPECT_NE(text.find("WRgn = 3,(0.5,2.25),(-2,100,200,3000,4000),1\r\n"), std::string::npos);
  EXPECT_NE(text.find("StoneOpt = 1,4,(7,8),(1600000,3200000)\r\n"), std::string::npos);
  EXPECT_NE(text.find("ZToolPosRef = (-5000,1000000)\r\n"), std::string::npos);
  EXPECT_NE(text.find("Gradient = (62.5,40,1), 32,0,1\r\n"), std::string::npos);
  EXPECT_NE(text.find("SearchText = G0 X1\r\n"), std::string::npos);
  EXPECT_NE(text.find("PanelOrder = 3, 7, 2, 0\r\n"), std::string::npos);
  EXPECT_NE(text.find("TonesPanelPos = (1,2,3,4),(5,6,7,8),1,0\r\n"), std::string::npos);
  // A key without a value still gets its line, which keeps the count of lines at INI_N_KEYS.
  EXPECT_NE(text.find("WRgnPanelPos = \r\n"), std::string::npos);
  EXPECT_NE(text.find("WListColumnsMill = 10,20,30,40,50,60,70,80,90,100\r\n"),
            std::string::npos);
  // No helper file may remain next to the state file after a successful write.
  EXPECT_TRUE(TempFilesBeside(gIniState.FileName).empty());

  // Read back into a fresh run.
  const auto written = gIniState.Values;
  // Memory is cleared as if the program had just started, so the comparisons below rest on the
  // file alone.
  gIniState.Reset();
  XOptions = TOptions();
  // The options that ApplyIniState consults are not in the file and must be set again. Without
  // them the Z positions, the extended view, the tone graph or the layout view could be refused.
  XOptions.ZCtl.Val[ZCTL_Z_LIMIT_FIELD] = 350000;
  XOptions.IsExtViewEnable = 1;
  XOptions.IsLaserEngrave = 1;
  XOptions.Mode = MD_ENGRAVE;
  ReadIniFile();
  EXPECT_EQ(gIniState.Values, written);
  TIniFrameState f;
  ApplyIniState(f);
  const TIniFrameState want = SampleFrame();
  EXPECT_TRUE(f.LayoutView);  // the engraving mode shows
  EXPECT_TRUE(f.VectorScreenMode);
  EXPECT_EQ(f.VectorTable, 1);
  EXPECT_EQ(f.WRgn.Value, 3);
  EXPECT_EQ(f.WRgn.Scale[1], 2.25);
  EXPECT_EQ(f.WRgn.Kind, -2);
  EXPECT_EQ(f.WRgn.Rect, (TRect{100, 200, 3000, 4000}));
  EXPECT_EQ(f.LayoutEditMode, 1);
  EXPECT_EQ(f.Stone, want.Stone);
  EXPECT_EQ(f.ZToolPosRef, -5000);
  EXPECT_EQ(f.ZToolPosWZeroZ, 1000000);
  EXPECT_EQ(f.PanelOrder, want.PanelOrder);
  EXPECT_EQ(f.ColumnWidths[2], want.ColumnWidths[2]);
  // This list was written empty, and an empty list of widths gives the defaults.
  EXPECT_EQ(f.ColumnWidths[0], GetDefaultColumnWidths(0));
  EXPECT_EQ(XOptions.IsFullScreen, 1);
  EXPECT_EQ(XOptions.ZoomNormal, 250);
  EXPECT_EQ(XOptions.ZoomLayout, 75);
  EXPECT_EQ(XOptions.ImgSizeUnit, 2);
  EXPECT_EQ(XOptions.StonePreviewQuality, 3);
  EXPECT_EQ(XOptions.ToneGraphSel, 1);
  EXPECT_EQ(XOptions.GradWidthMm, 62.5);
  EXPECT_EQ(XOptions.GradNTones, 32);
  EXPECT_EQ(XOptions.SearchText, "G0 X1");
  // The placement and the panel places are checked from the stored text through their own parsers,
  // not through the applied frame.
  EXPECT_EQ(ParseWinPlacement(V(INI_WIN_PLACEMENT)), want.Placement);
  EXPECT_EQ(ParsePanelPos(V(INI_FIRST_PANEL_POS + 1)), want.PanelPos[1]);
  EXPECT_EQ(ParseWpz(V(INI_WZERO)), (TWpz{1, 2, 3}));
}

TEST_F(IniState, ReaderTakesKeysInAnyOrderAndCaseWithLfAndComments) {
  // This first read finds no file and serves to set the name the text is then written under.
  ReadIniFile();
  WriteText(gIniState.FileName,
           "; state\n  ; SearchText = old\nsearchtext = find; me ;\nVERSION = 12.2a\n"
           "  PanelOrder=1,4\nztoolposref = (0,0)\nGRADIENT = (60,40,1), 16,0,1\n");
  ReadIniFile();
  // A ';' in a value is the user's text: only a line that starts with one is a comment.
  EXPECT_EQ(V(INI_SEARCH_TEXT), "find; me ;");
  EXPECT_EQ(V(INI_VERSION), "12.2a");
  // Blanks around "=" are not required.
  EXPECT_EQ(V(INI_PANEL_ORDER), "1,4");
  EXPECT_TRUE(V(INI_SCREEN).empty());
  TIniFrameState f;
  ApplyIniState(f);
  // The panel order is reached because the version matches in spite of its small letter, and
  // ZToolPosRef and Gradient, which come before it in the chain, are both good.
  EXPECT_EQ(f.PanelOrder, std::vector<int>{4});
}

TEST_F(IniState, AbsentOrEmptyFileGivesEveryDefault) {
  ReadIniFile();
  for (bool extViewEnable : {true, false}) {
    XOptions.IsExtViewEnable = extViewEnable;
    // The values set here are not the defaults, so the checks below tell an entry that was reset
    // from one that was left alone.
    XOptions.ZoomNormal = XOptions.ZoomLayout = 5;
    XOptions.GradNTones = 3;
    XOptions.SearchText = "kept";
    TIniFrameState f;
    f.PanelOrder = {5};
    f.WRgn.Kind = 4;
    f.ZToolPosRef = -7;
    f.Stone.Width = 1;
    ApplyIniState(f);
    EXPECT_EQ(XOptions.ZoomNormal, 100);
    EXPECT_EQ(XOptions.ZoomLayout, 100);
    // This default follows the switch: 1 when the extended view is enabled, otherwise 0.
    EXPECT_EQ(XOptions.IsExtView, extViewEnable ? 1 : 0);
    EXPECT_EQ(XOptions.IsTonesEngraveOn, 1);
    EXPECT_EQ(XOptions.ImgSizeProportional, 1);
    EXPECT_EQ(XOptions.ImgSizeUnit, 1);
    EXPECT_EQ(XOptions.GradWidthMm, 60);
    EXPECT_EQ(XOptions.GradHeightMm, 40);
    EXPECT_EQ(XOptions.GradNTones, 16);
    EXPECT_EQ(XOptions.IsGradBorder, 1);
    EXPECT_EQ(f.Stone, TIniStone());
    EXPECT_EQ(f.Stone.Width, 6400000);
    EXPECT_EQ(f.Stone.Height, 9600000);
    EXPECT_FALSE(f.LayoutView);
    EXPECT_FALSE(f.VectorScreenMode);
    for (int i = 0; i < INI_N_COLUMN_KEYS; ++i)
      EXPECT_EQ(f.ColumnWidths[static_cast<size_t>(i)], GetDefaultColumnWidths(i));
    // Without the version nothing else is trusted: these keep their values.
    EXPECT_EQ(XOptions.SearchText, "kept");
    EXPECT_EQ(f.PanelOrder, std::vector<int>{5});
    EXPECT_EQ(f.WRgn.Kind, 4);
    EXPECT_EQ(f.ZToolPosRef, -7);
  }
}

// A first start: no state file, the options' defaults (impact engraving, the diode laser type).
TEST_F(IniState, AFirstStartWritesTheAmplitudeGraphAndDefaultColumnWidths) {
  // Drops the fixture's settings as well, since a first start has nothing but the options' own
  // defaults.
  XOptions = TOptions();
  // These two lines assert what the test builds on: if the defaults change, it stops here instead
  // of failing further down for no clear reason.
  ASSERT_EQ(XOptions.IsLaserEngrave, 0);
  ASSERT_EQ(XOptions.LaserType, 1);
  // Starts at 1, so the 0 expected below must come from applying the empty state.
  XOptions.ToneGraphSel = 1;
  ReadIniFile();
  TIniFrameState f;
  ApplyIniState(f);
  EXPECT_EQ(XOptions.ToneGraphSel, 0);
  CollectIniState(f);
  ASSERT_TRUE(WriteIniFile());
  const std::string text = ReadText(gIniState.FileName);
  // The 0 before the last one is the tone graph. With laser engraving on it would be 1.
  EXPECT_NE(text.find("Screen = (0,0,0,1,1),(1,1),(100,100),0,0,0\r\n"), std::string::npos)
      << text;
  for (const char* line : {"WListColumnsEngr = 30,140,80,135,60,60,90,40,140\r\n",
                           "WListColumnsSurf = 30,140,80,135,50,50,50,90,40\r\n",
                           "WListColumnsMill = 30,140,80,135,50,50,140,140,90,40\r\n",
                           "WListColumnsSurfProp = 40,120,264,73\r\n",
                           "WListColumnsMillProp = 40,217,160,75\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(IniState, ScreenValuesAreChecked) {
  ReadIniFile();
  XOptions.IsLaserEngrave = 0;
  XOptions.LaserType = 0;
  // Zoom 0 is too small and 2000 too large, so both become 100. Quality 9 falls back to 0, and
  // tone graph 5 takes the laser switch, which is 0 here.
  TIniFrameState f = Applied("Version = 12.2A\nScreen = (1,0,0,1,1),(1,1),(0,2000),9,5,7\n");
  EXPECT_EQ(XOptions.ZoomNormal, 100);
  EXPECT_EQ(XOptions.ZoomLayout, 100);
  EXPECT_EQ(XOptions.StonePreviewQuality, 0);
  EXPECT_EQ(XOptions.ImgSizeUnit, 1);
  EXPECT_EQ(XOptions.ToneGraphSel, 0);
  EXPECT_EQ(f.VectorTable, 0);
  EXPECT_TRUE(f.LayoutView);

  // The tone graph: out of range takes the laser switch; without laser engraving the graph is
  // the amplitude one, whatever the laser type; laser engraving with the diode laser has only
  // the power graph.
  struct TCase {
    int Read, Laser, LaserType, Sel;
  };
  // The columns are the value read, the laser switch, the laser type and the graph expected.
  // Reading 5 with the laser on gives 1; reading 1 with it off gives 0; reading 0 with the laser
  // on and type 1 gives 1, as that laser has one graph only.
  const TCase cases[] = {{5, 1, 0, 1},  {0, 1, 0, 0},  {1, 0, 0, 0}, {0, 1, 1, 1},
                         {-1, 0, 0, 0}, {-1, 0, 1, 0}, {1, 0, 1, 0}, {5, 0, 1, 0},
                         {5, 1, 1, 1},  {-1, 1, 0, 1}};
  for (const TCase& c : cases) {
    XOptions.IsLaserEngrave = c.Laser;
    XOptions.LaserType = c.LaserType;
    Applied("Version = 12.2A\nScreen = (0,0,0,1,1),(1,1),(100,100),0," + std::to_string(c.Read) +
            ",0\n");
    EXPECT_EQ(XOptions.ToneGraphSel, c.Sel) << c.Read << " " << c.Laser << " " << c.LaserType;
  }
  // Back to the type in which either graph is allowed, so the cases below do not depend on the
  // last row of the table.
  XOptions.LaserType = 0;

  // The layout view is asked for only when the engraving mode shows; the vector screen mode
  // whenever its value was read.
  XOptions.Mode = MD_MILL;
  f = Applied("Version = 12.2A\nScreen = (1,0,1,1,1),(1,1),(100,100),0,0,0\n");
  EXPECT_FALSE(f.LayoutView);
  EXPECT_TRUE(f.VectorScreenMode);
  XOptions.Mode = MD_ENGRAVE;
  // Neither the default nor a value from the file, so the 100 below shows that the short entry
  // reset the zoom.
  XOptions.ZoomNormal = 300;
  // Four values are too few for the whole entry, so the layout view is refused although its 1 was
  // read, while the vector screen mode, the third value, is kept.
  f = Applied("Version = 12.2A\nScreen = (1,0,1,1\n");
  EXPECT_FALSE(f.LayoutView);
  EXPECT_TRUE(f.VectorScreenMode);
  EXPECT_EQ(XOptions.ZoomNormal, 100);
  // A huge or negative unsigned field wraps and is refused like any value out of range.
  Applied("Version = 12.2A\nScreen = (0,0,0,1,0),(0,-1),(-100,1000),-1,0,1\n");
  EXPECT_EQ(XOptions.ImgSizeUnit, 1);
  EXPECT_EQ(XOptions.ZoomNormal, 100);
  // 1000 is still accepted, whereas 2000 above was not.
  EXPECT_EQ(XOptions.ZoomLayout, 1000);
  EXPECT_EQ(XOptions.StonePreviewQuality, 0);
  EXPECT_EQ(XOptions.IsExtView, 0);
  EXPECT_EQ(XOptions.ImgSizeProportional, 0);
}

TEST_F(IniState, WorkpieceShape) {
  ReadIniFile();
  const std::string contour = Home.Path + "/shape.dxf";
  struct TCase {
    const char* Name;
    std::string Stone;
    bool Kept;
  };
  // The edges are tried from both sides: a parameter of 8 passes and 9 does not, and a width of
  // 160000 passes while 159999 does not. The last text has five of the six numbers.
  const TCase cases[] = {
      {"ellipse", "1,8,(0,0),(160000,160000)", true},
      {"contour that exists", "2,-1,(3,4),(6400000,9600000)", true},
      {"too narrow", "0,0,(0,0),(159999,9600000)", false},
      {"parameter out of range", "0,9,(0,0),(6400000,9600000)", false},
      {"unknown kind", "3,0,(0,0),(6400000,9600000)", false},
      {"five values", "0,0,(0,0),(6400000", false},
  };
  // Kind 2 is accepted only if its contour file exists, so the file is made before the cases run.
  WriteText(contour, "0\nEOF\n");
  for (const TCase& c : cases) {
    const TIniFrameState f =
        Applied("Version = 12.2A\nStoneOpt = " + c.Stone + "\nStContour = " + contour + "\n");
    if (c.Kept) {
      EXPECT_NE(f.Stone, TIniStone()) << c.Name;
      // The contour's name is kept for the ellipse too, not just for the kind that uses it.
      EXPECT_EQ(f.Stone.Contour, contour) << c.Name;
    } else {
      EXPECT_EQ(f.Stone, TIniStone()) << c.Name;
    }
  }
  // With the file gone, a shape with otherwise valid numbers falls back to the default as a whole.
  std::filesystem::remove(contour);
  const TIniFrameState f = Applied("Version = 12.2A\nStoneOpt = 2,0,(0,0),(6400000,9600000)\n"
                                   "StContour = " + contour + "\n");
  EXPECT_EQ(f.Stone, TIniStone());
}

TEST_F(IniState, WorkRegion) {
  ReadIniFile();
  TIniFrameState start;
  // Differs from both the defaults and the texts below, so it can be seen for each field whether
  // it was read, reset or left.
  start.WRgn = {9, {3.0, 3.0}, 5, {1, 1, 2, 2}};
  start.LayoutEditMode = 1;

  // A rectangle of its own is taken and clamped into the workpiece (of the default size here).
  TIniFrameState f =
      Applied("Version = 12.2A\nWRgn = 4,(1.5,2),(-2,-10,50,99999999,100),0\n", start);
  EXPECT_EQ(f.WRgn.Value, 4);
  EXPECT_EQ(f.WRgn.Scale[0], 1.5);
  EXPECT_EQ(f.WRgn.Kind, -2);
  // On the way -10 is raised to 0 and 99999999 lowered to the default width 6400000, while 50 and
  // 100 are inside and stay.
  EXPECT_EQ(f.WRgn.Rect, (TRect{0, 50, 6400000, 100}));
  EXPECT_EQ(f.LayoutEditMode, 0);
  // Another kind leaves kind and rectangle as they were.
  f = Applied("Version = 12.2A\nWRgn = 4,(1.5,2),(0,0,0,0,0),0\n", start);
  // The value is still taken from the file; only the kind and the rectangle are passed over.
  EXPECT_EQ(f.WRgn.Value, 4);
  EXPECT_EQ(f.WRgn.Kind, 5);
  EXPECT_EQ(f.WRgn.Rect, (TRect{1, 1, 2, 2}));
  // Fewer values reset the region; the layout edit mode stays.
  f = Applied("Version = 12.2A\nWRgn = 4,(1.5\n", start);
  // An entry that is too short does not leave the old region: value, kind, scale and rectangle all
  // go back to their defaults.
  EXPECT_EQ(f.WRgn.Value, 0);
  EXPECT_EQ(f.WRgn.Kind, 0);
  EXPECT_EQ(f.WRgn.Scale[0], 1.0);
  EXPECT_EQ(f.WRgn.Rect, TRect());
  EXPECT_EQ(f.LayoutEditMode, 1);
}

TEST_F(IniState, ZToolPositionsAndTheChainAfterThem) {
  ReadIniFile();
  struct TCase {
    const char* Value;
    int Ref, AtZero;
    // Tells whether the entries after this one, here the search text and the panel order, are
    // still read.
    bool ChainGoesOn;
  };
  // A position out of range costs only itself: 5 is above zero and -14001 is one step past the
  // limit of 14000, so each becomes 0 and the chain goes on. Too few values end it, as "(-3" and
  // the empty text show.
  const TCase cases[] = {
      {"(5,1000000)", 0, 1000000, true},
      {"(-14000,-14001)", -14000, 0, true},
      {"(-1,-14000)", -1, -14000, true},
      {"(0,0)", 0, 0, true},
      {"(-3", 0, 0, false},
      {"", 0, 0, false},
  };
  for (const TCase& c : cases) {
    TIniFrameState start;
    // 99 is no possible result, so the zeros expected for a cut value must have been written.
    start.ZToolPosRef = start.ZToolPosWZeroZ = 99;
    start.PanelOrder = {9};
    XOptions.SearchText = "old";
    const TIniFrameState f = Applied(std::string("Version = 12.2A\nZToolPosRef = ") + c.Value +
                                         "\nGradient = (60,40,1), 16,0,1\nSearchText = new\n"
                                         "PanelOrder = 1, 3\n",
                                     start);
    EXPECT_EQ(f.ZToolPosRef, c.Ref) << c.Value;
    EXPECT_EQ(f.ZToolPosWZeroZ, c.AtZero) << c.Value;
    EXPECT_EQ(XOptions.SearchText, c.ChainGoesOn ? "new" : "old") << c.Value;
    // {9} is the order the frame started with; seeing it again means the entry was not looked at.
    EXPECT_EQ(f.PanelOrder, c.ChainGoesOn ? std::vector<int>{3} : std::vector<int>{9}) << c.Value;
  }
}

TEST_F(IniState, GradientIsCheckedAndABadOneEndsTheChain) {
  ReadIniFile();
  // Several of its numbers sit at or near the upper end: a gap of 50 passes here, while the 51
  // among the bad ones does not.
  const char* good = "(100,2000,50), 256,1,0";
  const char* bad[] = {"(9.9,40,1), 16,0,1", "(60,0.5,1), 16,0,1", "(60,40,51), 16,0,1",
                       "(60,40,1), 1,0,1",  "(60,40,1), 16,2,1",  "(60,40,1), 16,0"};
  // ZToolPosRef must be present and complete, or the chain would end before the gradient was
  // looked at. Standing after Gradient in the file does not matter, because values are looked up
  // by key.
  const std::string tail = "\nZToolPosRef = (0,0)\nSearchText = new\n";
  Applied(std::string("Version = 12.2A\nGradient = ") + good + tail);
  EXPECT_EQ(XOptions.GradWidthMm, 100);
  EXPECT_EQ(XOptions.GradHeightMm, 2000);
  EXPECT_EQ(XOptions.GradGapPix, 50);
  EXPECT_EQ(XOptions.GradNTones, 256);
  EXPECT_EQ(XOptions.GradBlackSide, 1);
  EXPECT_EQ(XOptions.IsGradBorder, 0);
  for (const char* g : bad) {
    XOptions.SearchText = "old";
    Applied(std::string("Version = 12.2A\nGradient = ") + g + tail);
    EXPECT_EQ(XOptions.GradWidthMm, 60) << g;
    // One bad number resets the whole gradient: with only the width wrong in the first text, the
    // rest goes to its defaults as well.
    EXPECT_EQ(XOptions.GradNTones, 16) << g;
    EXPECT_EQ(XOptions.SearchText, "old") << g;
  }
}

TEST_F(IniState, SearchTextFitsItsField) {
  ReadIniFile();
  Applied("Version = 12.2A\nZToolPosRef = (0,0)\nGradient = (60,40,1), 16,0,1\nSearchText = " +
          std::string(100, 'x') + "\n");
  // The field holds 79 bytes, so 21 of the 100 letters are cut off.
  EXPECT_EQ(XOptions.SearchText, std::string(79, 'x'));
  std::string cyrillic;
  // Each of these letters takes two bytes in UTF-8. A plain cut at 79 bytes would split the 40th,
  // so the text must end at 78.
  for (int i = 0; i < 50; ++i) cyrillic += "ф";
  Applied("Version = 12.2A\nZToolPosRef = (0,0)\nGradient = (60,40,1), 16,0,1\nSearchText = " +
          cyrillic + "\n");
  EXPECT_EQ(XOptions.SearchText, cyrillic.substr(0, 78));  // 39 whole letters
}

TEST_F(IniState, ARecentPathWithSemicolonsReadsBackWhole) {
  ReadIniFile();
  const std::string plate = Home.Path + "/plans; v2/plate;1.kwl";
  const std::string other = Home.Path + "/b;.kwl";
  // The entries are separated by a comma and a blank; the semicolons belong to the paths and must
  // not be taken for the start of a comment.
  V(INI_RECENT_DOCS) = plate + ", " + other;
  ASSERT_TRUE(WriteIniFile());
  gIniState.Reset();
  ReadIniFile();
  EXPECT_EQ(V(INI_RECENT_DOCS), plate + ", " + other);
  TRecentDocs list;
  // Both entries are plain paths, so the list comes out right with a callback that always answers
  // false.
  EXPECT_EQ(2, list.Parse(V(INI_RECENT_DOCS), [](const std::string&, std::string&) { return false; }));
  EXPECT_EQ(list.Entries[0].Path, plate);
  EXPECT_EQ(list.Entries[1].Path, other);
}

TEST_F(IniState, AnotherVersionKeepsWhatIsNotItsOwn) {
  ReadIniFile();
  TIniFrameState start;
  start.WRgn.Kind = 5;
  start.ZToolPosRef = -1;
  start.PanelOrder = {2};
  XOptions.SearchText = "mine";
  // Neither the 8 in the file nor the default 16, so the check below shows which of the three was
  // used.
  XOptions.GradNTones = 30;
  XOptions.ZoomNormal = 300;
  // Under a foreign version the entries fall into three groups. Screen, shape and gradient go to
  // their defaults; region, Z positions, search text and panel order keep what the frame or
  // options held; the column widths are read all the same, with 11 and 12 from the file and the
  // rest from the defaults.
  const TIniFrameState f = Applied(
      "Version = 12.1B\nScreen = (0,0,0,1,1),(1,1),(200,200),0,0,0\nWRgn = 1,(1,1),(-2,1,1,5,5),0\n"
      "StoneOpt = 1,0,(0,0),(320000,320000)\nZToolPosRef = (-2,-2)\n"
      "Gradient = (100,100,1), 8,0,1\nSearchText = theirs\nPanelOrder = 1, 1\n"
      "WListColumnsEngr = 11,12\n",
      start);
  EXPECT_EQ(XOptions.ZoomNormal, 100);
  EXPECT_EQ(f.WRgn.Kind, 5);
  EXPECT_EQ(f.Stone, TIniStone());
  EXPECT_EQ(f.ZToolPosRef, -1);
  EXPECT_EQ(XOptions.GradNTones, 16);
  EXPECT_EQ(XOptions.SearchText, "mine");
  EXPECT_EQ(f.PanelOrder, std::vector<int>{2});
  EXPECT_EQ(f.ColumnWidths[0], (std::vector<int>{11, 12, 80, 135, 60, 60, 90, 40, 140}));
}

TEST_F(IniState, WorkDirBecomesTheCurrentFolder) {
  ReadIniFile();
  const std::filesystem::path before = std::filesystem::current_path();
  // A folder that does not exist is passed over, and the process stays where it is.
  Applied("Version = 12.2A\nWorkDir = " + Home.Path + "/nowhere\n");
  EXPECT_EQ(std::filesystem::current_path(), before);
  Applied("Version = 12.2A\nWorkDir = " + Home.Path + "\n");
  // The current folder is reported with links resolved, so the expected path must be resolved too.
  const std::filesystem::path home = std::filesystem::canonical(Home.Path);
  EXPECT_EQ(std::filesystem::current_path(), home);
  CollectIniState(TIniFrameState());
  // The value collected is the folder the process is in now, not the text that was read.
  EXPECT_EQ(V(INI_WORK_DIR), home.string());
}

TEST(IniEntries, PanelOrderIsTakenOnlyWhenWellFormed) {
  struct TCase {
    const char* Text;
    // An empty list and no value differ here: the first is a valid order without panels, the
    // second a refusal.
    std::optional<std::vector<int>> Order;
  };
  // The first number says how many panel indices follow. Numbers beyond that count are ignored, so
  // "2, 4, 6, 8" gives {4, 6}, while too few refuse the text. An index must lie between 0 and 10
  // and appear once, so "2, 3, 3" and "2, 11, 1" are refused.
  const TCase cases[] = {
      {"3, 7, 2, 5", std::vector<int>{7, 2, 5}},
      {"2, 4, 6, 8", std::vector<int>{4, 6}},
      {"0", std::vector<int>{}},
      {"", std::vector<int>{}},
      {" , ", std::vector<int>{}},
      {"11, 0,1,2,3,4,5,6,7,8,9,10", std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"3, 7, 2", std::nullopt},  // the count promises more than follows
      {"12, 0,1,2,3,4,5,6,7,8,9,10,0", std::nullopt},
      {"-1", std::nullopt},
      {"2, 3, 3", std::nullopt},
      {"2, 11, 1", std::nullopt},
      {"2, -1, 1", std::nullopt},
      {"x, 1", std::nullopt},
      {"1, y", std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(ParsePanelOrder(c.Text), c.Order) << c.Text;
  EXPECT_EQ(FormatPanelOrder({}), "0");
  EXPECT_EQ(FormatPanelOrder({4, 10}), "2, 4, 10");
}

TEST(IniEntries, WindowPlacementNeedsElevenValues) {
  const TWinPlacement p{44, 0, WIN_SHOW_NORMAL, -1, -1, -1, -1, {100, 50, 900, 650}};
  const std::string text = FormatWinPlacement(p);
  EXPECT_EQ(text, "44,0,1,(-1,-1),(-1,-1),(100,50,900,650)");
  EXPECT_EQ(ParseWinPlacement(text), p);
  EXPECT_EQ(ParseWinPlacement("44,0,1,(-1,-1),(-1,-1),(100,50,900)"), std::nullopt);
  // The leading 44 is part of the check: with 0 in its place the remaining ten values are not
  // accepted.
  EXPECT_EQ(ParseWinPlacement("0,0,1,(-1,-1),(-1,-1),(100,50,900,650)"), std::nullopt);
  EXPECT_EQ(ParseWinPlacement(""), std::nullopt);
  // The last number does not fit an int and makes the whole text fail, with no clipped value in
  // its place.
  EXPECT_EQ(ParseWinPlacement("44,0,1,(-1,-1),(-1,-1),(100,50,900,99999999999)"), std::nullopt);
}

TEST(IniEntries, SingleValueForms) {
  EXPECT_EQ(ParsePanelPos("(1,2,3,4),(5,6,7,8),1,1"),
            (TPanelPos{{1, 2, 3, 4}, {5, 6, 7, 8}, 1, 1}));
  EXPECT_EQ(ParsePanelPos("(1,2,3,4),(5,6,7,8),1"), std::nullopt);
  EXPECT_EQ(FormatPanelPos(TPanelPos{{-1, 2, 3, 4}, {5, 6, 7, 8}, 0, 1}),
            "(-1,2,3,4),(5,6,7,8),0,1");

  EXPECT_EQ(ParseWpz("(10,-20,30)"), (TWpz{10, -20, 30}));
  // A zero point that cannot be read gives zeros and no sign of failure, unlike the panel and
  // splitter parsers, so a caller cannot tell it from a true zero.
  EXPECT_EQ(ParseWpz("(10,-20)"), TWpz());
  EXPECT_EQ(ParseWpz("junk"), TWpz());
  EXPECT_EQ(FormatWpz(TWpz{1, -2, 3}), "(1,-2,3)");

  EXPECT_EQ(ParseSplitterSize("250"), 250);
  EXPECT_EQ(ParseSplitterSize(""), std::nullopt);
  EXPECT_EQ(ParseSplitterSize("wide"), std::nullopt);

  // Each width stands for itself: 0, 1000, "abc" and -5 give their columns' defaults 140, 80, 135
  // and 60, while 10 and 999 are kept. Columns without a number also get their defaults.
  EXPECT_EQ(ParseColumnWidths("10,0,1000,abc,999,-5", 0),
            (std::vector<int>{10, 140, 80, 135, 999, 60, 90, 40, 140}));
  EXPECT_EQ(ParseColumnWidths("30, 0, wide", 4), (std::vector<int>{30, 217, 160, 75}));
  // List 3 has four columns, so the fifth number is dropped.
  EXPECT_EQ(ParseColumnWidths("1,2,3,4,5", 3), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(FormatColumnWidths({60, 120, 7}), "60,120,7");
  EXPECT_EQ(GetColumnCount(2), 10u);
  // The lists are numbered 0 to 4; a number past them gives no columns and does not fail.
  EXPECT_EQ(GetColumnCount(5), 0u);
  // Each key's defaults, one a column.
  const std::vector<int> defaults[] = {
      {30, 140, 80, 135, 60, 60, 90, 40, 140},
      {30, 140, 80, 135, 50, 50, 50, 90, 40},
      {30, 140, 80, 135, 50, 50, 140, 140, 90, 40},
      {40, 120, 264, 73},
      {40, 217, 160, 75},
  };
  // An empty text must give the same widths as the defaults, and as many as GetColumnCount says,
  // since the three have to agree for each list.
  for (int i = 0; i < INI_N_COLUMN_KEYS; ++i) {
    EXPECT_EQ(GetDefaultColumnWidths(i), defaults[i]) << i;
    EXPECT_EQ(ParseColumnWidths("", i), defaults[i]) << i;
    EXPECT_EQ(GetColumnCount(i), defaults[i].size()) << i;
  }
  EXPECT_TRUE(GetDefaultColumnWidths(5).empty());

  // Empty items vanish and blanks around an item are trimmed, but the blank inside "/c d" belongs
  // to the path.
  EXPECT_EQ(SplitRecentDocs(" /a/b.kwl, *3 ,,/c d/e.kwl "),
            (std::vector<std::string>{"/a/b.kwl", "*3", "/c d/e.kwl"}));
  EXPECT_EQ(JoinRecentDocs({"/a/b.kwl", "*3"}), "/a/b.kwl, *3");
  EXPECT_TRUE(SplitRecentDocs("").empty());
}

TEST_F(IniState, ZeroPointSurvivesAtOnce) {
  ReadIniFile();
  // Writes the file by itself, with no call of CollectIniState or WriteIniFile, so a new zero
  // point does not wait for the end of the run.
  WriteWPZToFile({100, -200, 300}, {1, 2, 3}, -40, 1000000);
  const std::string text = ReadText(gIniState.FileName);
  EXPECT_NE(text.find("WZero = (100,-200,300)\r\n"), std::string::npos);
  EXPECT_NE(text.find("WZeroPrev = (1,2,3)\r\n"), std::string::npos);
  EXPECT_NE(text.find("ZToolPosRef = (-40,1000000)\r\n"), std::string::npos);
  // Forgets the values in memory, so the points below are read from the disk.
  gIniState.Reset();
  ReadIniFile();
  TWpz zero, prev;
  LoadWpzFromCfg(zero, prev);
  EXPECT_EQ(zero, (TWpz{100, -200, 300}));
  EXPECT_EQ(prev, (TWpz{1, 2, 3}));
  // Breaks the value in memory only; LoadWpzFromCfg works on the stored text and does not read the
  // file again.
  V(INI_WZERO) = "(1,2";
  LoadWpzFromCfg(zero, prev);
  EXPECT_EQ(zero, TWpz());
}

TEST_F(IniState, FailedWriteKeepsTheOldFile) {
  EXPECT_FALSE(WriteIniFile());  // no name before the file was read
  ReadIniFile();
  V(INI_SEARCH_TEXT) = "first";
  ASSERT_TRUE(WriteIniFile());
  const std::string old = ReadText(gIniState.FileName);
  // The disk takes no more data: the write fails and the file stays whole.
  V(INI_SEARCH_TEXT) = "second";
  {
    // The full disk lasts as long as this object, so the write after the block succeeds again.
    const TFullDisk full;
    EXPECT_FALSE(WriteIniFile());
  }
  // The old contents must be there byte for byte, and the failed write may leave no helper file
  // beside them.
  EXPECT_EQ(ReadText(gIniState.FileName), old);
  EXPECT_TRUE(TempFilesBeside(gIniState.FileName).empty());
  // A value never breaks its line.
  V(INI_SEARCH_TEXT) = "two\r\nlines";
  ASSERT_TRUE(WriteIniFile());
  // The CR and the LF each become a blank, hence the two blanks. Left as they were, they would
  // start a new line, which the next read would take for an entry of its own.
  EXPECT_NE(ReadText(gIniState.FileName).find("SearchText = two  lines\r\n"), std::string::npos);
}

// A link in the state file's place stays a link: the file it leads to gets the state, and a
// pipe there is never replaced.
TEST_F(IniState, ALinkInTheFilesPlaceIsKeptAndAPipeLeftAlone) {
  ReadIniFile();
  const std::string path = gIniState.FileName;
  const std::string target = Home.Path + "/elsewhere.kwv";
  ASSERT_TRUE(WriteText(target, "old\r\n"));
  // The link takes the state file's place before the first write, since reading does not create
  // the file.
  std::filesystem::create_symlink(target, path);
  V(INI_SEARCH_TEXT) = "linked";
  ASSERT_TRUE(WriteIniFile());
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  // Reading the target directly shows that the state went through the link into the file behind
  // it.
  EXPECT_NE(ReadText(target).find("SearchText = linked\r\n"), std::string::npos);

  // Removes the link itself and not its target, which frees the name for the pipe.
  std::filesystem::remove(path);
  TNamedPipe pipe(path);
  ASSERT_TRUE(pipe.Made());
  // Opening a pipe for reading normally waits until someone opens it for writing. Reading and
  // writing the state must not hang on that, so both are run under a check that they return.
  EXPECT_TRUE(pipe.ReturnsAtOnce([] {
    ReadIniFile();
    EXPECT_FALSE(WriteIniFile());
  }));
  EXPECT_TRUE(std::filesystem::is_fifo(path));
}

TEST_F(IniState, ResetOptionsEmptiesEveryValue) {
  ReadIniFile();
  CollectIniState(SampleFrame());
  gIniState.ClearValues();
  for (const std::string& v : gIniState.Values) EXPECT_TRUE(v.empty());
  // ClearValues keeps the file name, so the emptied state can still be written; Reset would drop
  // it and the write would fail.
  EXPECT_FALSE(gIniState.FileName.empty());
}
