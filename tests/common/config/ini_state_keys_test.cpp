// Every key of the state file: its name and place, what the program writes for it when the
// file gave nothing, that a value comes back as it went, and what damaged or cut values give.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/config/ini_state.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/temp_home.h"

namespace {

using namespace std::string_literals;

// One row a key, in the order of the key numbers, because the tests index the rows by key. Default
// and Sample must be spelled just as the program writes them, since they are compared as text.
struct TKeyRow {
  int Key;
  const char* Name;
  std::string Default;  // what the program writes when the file gave no value
  std::string Sample;   // a value of its own, as the program writes it
};

class IniKeys : public ::testing::Test {
 protected:
  // Puts the shared options into a state in which each sample can survive being applied, then lets
  // ReadIniFile set the file name that Load writes to.
  void SetUp() override {
    // Applying a WorkDir changes the folder of the whole process, so the one at the start is
    // remembered for TearDown.
    SavedCwd = std::filesystem::current_path();
    gIniState.Reset();
    ResetCfgFileName();
    // The Z limit decides which ZToolPosRef positions are accepted: the sample's -5000 and -9 must
    // lie within it, while the -99999999 of the damaged cases must lie outside and become 0.
    XOptions.ZCtl.Val[ZCTL_Z_LIMIT_FIELD] = 350000;
    XOptions.IsExtViewEnable = 1;
    // Laser engraving with laser type 0 allows both tone graphs. The Screen sample can therefore
    // keep graph 0 while the default is 1; with another pair of settings one of the two would be
    // forced to the other.
    XOptions.IsLaserEngrave = 1;
    XOptions.LaserType = 0;
    // A search text that is not read leaves the old one in place, so it has to start empty for the
    // default to be empty.
    XOptions.SearchText.clear();
    // The layout view in the Screen sample is taken up only in the engraving mode.
    XOptions.Mode = MD_ENGRAVE;
    ReadIniFile();
    Cwd = std::filesystem::current_path().string();
    // The path is made canonical because the current folder is reported with its links resolved,
    // and the WorkDir sample must come back letter for letter.
    Home_ = std::filesystem::canonical(Home.Path).string();
  }
  void TearDown() override {
    // Leaves the temporary home, where a WorkDir sample may have put the process, before the
    // fixture's members are destroyed.
    std::filesystem::current_path(SavedCwd);
    gIniState.Reset();
    ResetCfgFileName();
  }

  // Not static, because the WorkDir row is built from the folders found in SetUp.
  std::vector<TKeyRow> Rows() const {
    // The samples are chosen so that a cut number cannot pass for another good value. Most lists
    // end in a single digit, which is either there or missing. The StoneOpt height 1599999 loses a
    // digit to become 159999, which is refused as too small, so the default comes out.
    std::vector<TKeyRow> rows = {
        {INI_VERSION, "Version", "12.2A", "12.2A"},
        {INI_WIN_PLACEMENT, "WinPlacement", "44,0,1,(-1,-1),(-1,-1),(0,0,0,0)",
         "44,2,3,(-1,-1),(-8,-8),(10,20,1210,9)"},
        {INI_SCREEN, "Screen", "(0,0,0,1,1),(1,1),(100,100),0,1,0",
         "(1,1,1,0,1),(0,2),(250,75),3,0,1"},
        {INI_WRGN, "WRgn", "0,(1,1),(0,0,0,0,0),0", "3,(0.5,2.25),(-2,100,200,3000,4000),1"},
        {INI_STONE_OPT, "StoneOpt", "0,0,(0,0),(6400000,9600000)", "1,4,(7,8),(1600000,1599999)"},
        {INI_ST_CONTOUR, "StContour", "", "/somewhere/shape.dxf"},
        {INI_WORK_DIR, "WorkDir", Cwd, Home_},
        {INI_SURF_SPLITTER_SIZE, "SurfSplitterSize", "", "321"},
        {INI_MILL_SPLITTER_SIZE, "MillSplitterSize", "", "654"},
        {INI_WZERO, "WZero", "(0,0,0)", "(100,-200,3)"},
        {INI_WZERO_PREV, "WZeroPrev", "(0,0,0)", "(1,2,3)"},
        {INI_ZTOOL_POS_REF, "ZToolPosRef", "(0,0)", "(-5000,-9)"},
        {INI_GRADIENT, "Gradient", "(60,40,1), 16,0,1", "(62.5,40,1), 32,1,0"},
        {INI_SEARCH_TEXT, "SearchText", "", "G0 X1"},
        {INI_PANEL_ORDER, "PanelOrder", "0", "3, 7, 2, 0"},
        {INI_RECENT_DOCS, "RecentDocs", "", "/a/b.kwl, *3"},
        {INI_WLIST_COLUMNS_ENGR, "WListColumnsEngr", "30,140,80,135,60,60,90,40,140",
         "1,2,3,4,5,6,7,8,9"},
        {INI_WLIST_COLUMNS_SURF, "WListColumnsSurf", "30,140,80,135,50,50,50,90,40",
         "9,8,7,6,5,4,3,2,1"},
        {INI_WLIST_COLUMNS_MILL, "WListColumnsMill", "30,140,80,135,50,50,140,140,90,40",
         "1,2,3,4,5,6,7,8,9,5"},
        {INI_WLIST_COLUMNS_SURF_PROP, "WListColumnsSurfProp", "40,120,264,73", "4,3,2,1"},
        {INI_WLIST_COLUMNS_MILL_PROP, "WListColumnsMillProp", "40,217,160,75", "5,6,7,8"},
    };
    // The order here is that of the panel keys, which follow one another from INI_FIRST_PANEL_POS.
    const char* panels[INI_N_PANELS] = {"WRgnPanelPos",    "TonesPanelPos",  "StonePanelPos",
                                        "CylPanelPos",     "SurfPanelPos",   "FramePanelPos",
                                        "OutlnPanelPos",   "LayerPanelPos",  "RemotePanelPos",
                                        "InpContPanelPos", "MillMdlPanelPos"};
    // The first number of each sample is the panel's index, so two panels exchanged on the way
    // would be noticed: panel 3 has "(3,2,3,4),(5,6,7,8),0,1".
    for (int i = 0; i < INI_N_PANELS; ++i)
      rows.push_back({INI_FIRST_PANEL_POS + i, panels[i], "(0,0,0,0),(0,0,0,0),1,0",
                      "(" + std::to_string(i) + ",2,3,4),(5,6,7,8),0,1"});
    return rows;
  }

  // Refers into the shared gIniState, so a test can set a value through it as well as read it. The
  // key must lie between 0 and INI_N_KEYS - 1.
  static std::string& V(int key) { return gIniState.Values[static_cast<size_t>(key)]; }

  // Writes the lines as a state file and reads it, as a start-up does.
  static void Load(const std::string& text) {
    // A failed assertion here leaves only this helper; the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(WriteText(gIniState.FileName, text));
    ReadIniFile();
  }

  // What a run makes of the key's value: the frame applies what is read and collects it again
  // at the end (the placement and the panel places as the shell takes them); the values the
  // frame does not collect are shown as their readers understand them.
  static std::string Outcome(int key) {
    // A fresh record for each call, so nothing the frame took from an earlier value can stand in
    // for this one.
    TIniFrameState frame;
    // A placement that does not parse leaves the record's own, which is written as
    // "44,0,1,(-1,-1),(-1,-1),(0,0,0,0)".
    if (std::optional<TWinPlacement> p = ParseWinPlacement(V(INI_WIN_PLACEMENT)))
      frame.Placement = *p;
    for (int i = 0; i < INI_N_PANELS; ++i) {
      const std::optional<TPanelPos> pos = ParsePanelPos(V(INI_FIRST_PANEL_POS + i));
      // A place that does not parse becomes empty rectangles with 1 and 0. Left unset, the panel
      // would be collected as an empty value and not as the default the rows expect.
      frame.PanelPos[static_cast<size_t>(i)] = pos ? *pos : TPanelPos{{}, {}, 1, 0};
    }
    // These texts are copied before applying and collecting, so the answer for their keys rests on
    // what was read and not on what the two calls leave in the values.
    const std::string splitters[2] = {V(INI_SURF_SPLITTER_SIZE), V(INI_MILL_SPLITTER_SIZE)};
    const std::string zero[2] = {V(INI_WZERO), V(INI_WZERO_PREV)};
    const std::string recent = V(INI_RECENT_DOCS);
    ApplyIniState(frame);
    CollectIniState(frame);
    switch (key) {
      case INI_SURF_SPLITTER_SIZE:
      case INI_MILL_SPLITTER_SIZE: {
        // The difference of the keys is the index, which relies on the mill key coming right after
        // the surf key. The two zero point keys below are used the same way.
        const std::optional<int> size = ParseSplitterSize(splitters[key - INI_SURF_SPLITTER_SIZE]);
        return size ? std::to_string(*size) : "";
      }
      case INI_WZERO:
      case INI_WZERO_PREV: return FormatWpz(ParseWpz(zero[key - INI_WZERO]));
      case INI_RECENT_DOCS: return JoinRecentDocs(SplitRecentDocs(recent));
      // By now CollectIniState has put its own text into the value, so a damaged entry shows as
      // the default that took its place.
      default: return V(key);
    }
  }

  // Uses the same " = " and CR LF as WriteIniFile, which lets the round trip compare whole files
  // byte for byte.
  std::string FileOf(const std::vector<TKeyRow>& rows) const {
    std::string text;
    for (const TKeyRow& r : rows) text += std::string(r.Name) + " = " + r.Sample + "\r\n";
    return text;
  }

  // Constructed before SetUp runs, so the temporary home is in place when ReadIniFile builds the
  // file name.
  TTempHome Home;
  TOptionsGuard Options;
  std::filesystem::path SavedCwd;
  std::string Cwd, Home_;
};

TEST_F(IniKeys, EveryKeyHasItsNamePlaceDefaultAndRoundTrip) {
  const std::vector<TKeyRow> rows = Rows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(INI_N_KEYS));
  for (size_t i = 0; i < rows.size(); ++i) {
    const TKeyRow& r = rows[i];
    // Besides the names, this guards the order of the rows, on which the indexing by key in the
    // other tests depends.
    EXPECT_EQ(r.Key, static_cast<int>(i));
    EXPECT_STREQ(IniKeyName(r.Key), r.Name);
  }
  EXPECT_EQ(IniKeyName(-1), nullptr);
  EXPECT_EQ(IniKeyName(INI_N_KEYS), nullptr);

  // No file: each key's default, written in table order.
  for (const TKeyRow& r : rows) {
    // Outcome leaves collected text in the values, so they are emptied again before the next key's
    // default is asked for.
    gIniState.ClearValues();
    EXPECT_EQ(Outcome(r.Key), r.Default) << r.Name;
  }
  ASSERT_TRUE(WriteIniFile());
  std::istringstream lines(ReadText(gIniState.FileName));
  std::string line;
  size_t n = 0;
  while (std::getline(lines, line)) {
    ASSERT_LT(n, rows.size());
    // Only the part before " = " is compared, so the CR that getline leaves at the end of the line
    // does not matter.
    EXPECT_EQ(line.substr(0, line.find(" = ")), rows[n].Name);
    ++n;
  }
  EXPECT_EQ(n, rows.size());

  // Every sample read, applied, collected, written and read again comes back as it was.
  Load(FileOf(rows));
  for (const TKeyRow& r : rows) {
    // Loaded anew for each key, because the Outcome of the key before has replaced the values with
    // collected ones.
    Load(FileOf(rows));
    EXPECT_EQ(Outcome(r.Key), r.Sample) << r.Name;
  }
  // What the last Outcome collected is written, and the file must equal the sample file byte for
  // byte.
  ASSERT_TRUE(WriteIniFile());
  EXPECT_EQ(ReadText(gIniState.FileName), FileOf(rows));
  // Drops the values and the file name from memory, so what is compared below can only have come
  // from the disk.
  gIniState.Reset();
  ReadIniFile();
  for (const TKeyRow& r : rows) EXPECT_EQ(V(r.Key), r.Sample) << r.Name;
}

TEST_F(IniKeys, ACutValueGivesTheWholeValueOrTheDefaultAndNothingElse) {
  const std::vector<TKeyRow> rows = Rows();
  // Keys whose cut value is still a value of its own: text, a single number, a list of widths.
  const auto isOpenEnded = [](int key) {
    return key == INI_ST_CONTOUR || key == INI_WORK_DIR || key == INI_SEARCH_TEXT ||
           key == INI_RECENT_DOCS || key == INI_SURF_SPLITTER_SIZE ||
           key == INI_MILL_SPLITTER_SIZE || key == INI_VERSION ||
           (key >= INI_WLIST_COLUMNS_ENGR && key <= INI_WLIST_COLUMNS_MILL_PROP);
  };
  for (const TKeyRow& r : rows) {
    // Tries each length from nothing up to one byte short of the whole sample.
    for (size_t len = 0; len < r.Sample.size(); ++len) {
      std::vector<TKeyRow> cut = rows;
      // The other rows stay whole: a broken Version, ZToolPosRef or Gradient would make other keys
      // fall back too and hide what this cut does.
      cut[static_cast<size_t>(r.Key)].Sample = r.Sample.substr(0, len);
      Load(FileOf(cut));
      const std::string got = Outcome(r.Key);
      // The view settings keep the vector screen mode once its value was read.
      const bool vectorKept = r.Key == INI_SCREEN && got == "(0,0,1,1,1),(1,1),(100,100),0,1,0";
      if (!isOpenEnded(r.Key)) {
        EXPECT_TRUE(got == r.Sample || got == r.Default || vectorKept)
            << r.Name << " cut to " << len << ": " << got;
      }
    }
  }
  // A cut list of widths gives each column its own width or its default.
  for (int i = 0; i < INI_N_COLUMN_KEYS; ++i) {
    // The sample widths are single digits, so no cut can leave part of a number. "1,2" for the
    // first list gives 1, 2 and then the defaults 80, 135, 60, 60, 90, 40, 140.
    const TKeyRow& r = rows[static_cast<size_t>(INI_WLIST_COLUMNS_ENGR + i)];
    const std::vector<int> full = ParseColumnWidths(r.Sample, i);
    const std::vector<int> defaults = GetDefaultColumnWidths(i);
    for (size_t len = 0; len < r.Sample.size(); ++len) {
      const std::vector<int> got = ParseColumnWidths(r.Sample.substr(0, len), i);
      ASSERT_EQ(got.size(), full.size());
      for (size_t c = 0; c < got.size(); ++c)
        EXPECT_TRUE(got[c] == full[c] || got[c] == defaults[c]) << r.Name << " " << len;
    }
  }
}

TEST_F(IniKeys, DamagedValuesGiveTheirKeysDefaults) {
  // Key is the line that gets damaged and Seen the one looked at. They differ where damage in one
  // entry decides whether another is taken.
  struct TCase {
    int Key;
    std::string Value;
    int Seen;  // the key whose outcome shows it
    std::string Want;
  };
  const std::string screenDefault = "(0,0,0,1,1),(1,1),(100,100),0,1,0";
  const std::string screenSample = "(1,1,1,0,1),(0,2),(250,75),3,0,1";
  const std::string stoneDefault = "0,0,(0,0),(6400000,9600000)";
  const std::string wrgnReset = "0,(1,1),(0,0,0,0,0),0";
  const std::string placementDefault = "44,0,1,(-1,-1),(-1,-1),(0,0,0,0)";
  // The version is compared without regard to case, so "12.2a" keeps the Screen sample while
  // "12.2A1" does not. A ZToolPosRef with too few values also costs the Gradient after it,
  // although that line is good. Text after a complete Gradient does no harm, which shows in the
  // search text still being read.
  const TCase cases[] = {
      // Another version, or none, trusts nothing of what depends on it.
      {INI_VERSION, "12.2B", INI_SCREEN, screenDefault},
      {INI_VERSION, "12.2A1", INI_STONE_OPT, stoneDefault},
      {INI_VERSION, "", INI_GRADIENT, "(60,40,1), 16,0,1"},
      {INI_VERSION, "12.2a", INI_SCREEN, screenSample},
      // Numbers that do not fit, letters, missing fields.
      {INI_WIN_PLACEMENT, "44,2,3,(-1,-1),(-8,-8),(10,20,99999999999,9)", INI_WIN_PLACEMENT,
       placementDefault},
      {INI_WIN_PLACEMENT, "0,2,3,(-1,-1),(-8,-8),(10,20,1210,9)", INI_WIN_PLACEMENT,
       placementDefault},
      {INI_WIN_PLACEMENT, "\x01\xff\xfe", INI_WIN_PLACEMENT, placementDefault},
      {INI_SCREEN, "(1,1,1,0,1),(0,2),(250,75),3,0", INI_SCREEN,
       "(0,0,1,1,1),(1,1),(100,100),0,1,0"},
      {INI_SCREEN, "(1,1,1,0,1),(0,2),(99999999999,75),3,0,1", INI_SCREEN,
       "(0,0,1,1,1),(1,1),(100,100),0,1,0"},
      {INI_SCREEN, "screen", INI_SCREEN, screenDefault},
      {INI_WRGN, "3,(nan,1),(-2,1,2,3,4),1", INI_WRGN, wrgnReset},
      {INI_WRGN, "3,(1,inf),(-2,1,2,3,4),1", INI_WRGN, wrgnReset},
      {INI_WRGN, "3,(1e999,1),(-2,1,2,3,4),1", INI_WRGN, wrgnReset},
      {INI_WRGN, "3,(1,1),(-2,1,2,3,4)", INI_WRGN, wrgnReset},
      {INI_STONE_OPT, "1,4,(7,8),(1600000,32000000000)", INI_STONE_OPT, stoneDefault},
      {INI_STONE_OPT, "-1,4,(7,8),(1600000,3200000)", INI_STONE_OPT, stoneDefault},
      {INI_STONE_OPT, "2,0,(0,0),(6400000,9600000)", INI_STONE_OPT, stoneDefault},  // no file
      {INI_SURF_SPLITTER_SIZE, "wide", INI_SURF_SPLITTER_SIZE, ""},
      {INI_MILL_SPLITTER_SIZE, "99999999999", INI_MILL_SPLITTER_SIZE, ""},
      {INI_WZERO, "(1,2)", INI_WZERO, "(0,0,0)"},
      {INI_WZERO, "(1,2,99999999999)", INI_WZERO, "(0,0,0)"},
      {INI_WZERO_PREV, "1,2,3", INI_WZERO_PREV, "(0,0,0)"},
      {INI_ZTOOL_POS_REF, "(x,y)", INI_ZTOOL_POS_REF, "(0,0)"},
      {INI_ZTOOL_POS_REF, "(-99999999,-99999999)", INI_ZTOOL_POS_REF, "(0,0)"},
      {INI_ZTOOL_POS_REF, "(-3", INI_GRADIENT, "(60,40,1), 16,0,1"},  // the chain ends
      {INI_GRADIENT, "(nan,40,1), 32,1,0", INI_GRADIENT, "(60,40,1), 16,0,1"},
      {INI_GRADIENT, "(62.5,40,1) 32,1,0", INI_GRADIENT, "(60,40,1), 16,0,1"},
      {INI_GRADIENT, "(62.5,40,1), 32,1,0 and more", INI_SEARCH_TEXT, "G0 X1"},
      {INI_SEARCH_TEXT, std::string(300, 'x'), INI_SEARCH_TEXT, std::string(79, 'x')},
      {INI_PANEL_ORDER, "99999999999, 1", INI_PANEL_ORDER, "0"},
      {INI_PANEL_ORDER, "11, 0,1,2,3,4,5,6,7,8,9", INI_PANEL_ORDER, "0"},
      {INI_RECENT_DOCS, ", ,,", INI_RECENT_DOCS, ""},
      {INI_WLIST_COLUMNS_ENGR, "99999999999,abc,,0,-1,1000", INI_WLIST_COLUMNS_ENGR,
       "30,140,80,135,60,60,90,40,140"},
      {INI_WLIST_COLUMNS_MILL_PROP, "5,,,6", INI_WLIST_COLUMNS_MILL_PROP, "5,6,160,75"},
      {INI_FIRST_PANEL_POS + 3, "(1,2,3,4),(5,6,7,8),1", INI_FIRST_PANEL_POS + 3,
       "(0,0,0,0),(0,0,0,0),1,0"},
      {INI_FIRST_PANEL_POS + 10, "(1,2,3,4),(5,6,7,99999999999),1,1", INI_FIRST_PANEL_POS + 10,
       "(0,0,0,0),(0,0,0,0),1,0"},
  };
  for (const TCase& c : cases) {
    std::vector<TKeyRow> rows = Rows();
    rows[static_cast<size_t>(c.Key)].Sample = c.Value;
    // A case that ends the chain leaves the old search text standing, so text from an earlier case
    // could otherwise pass for text read in this one.
    XOptions.SearchText.clear();
    Load(FileOf(rows));
    EXPECT_EQ(Outcome(c.Seen), c.Want) << IniKeyName(c.Key) << " = " << c.Value;
  }
}

TEST_F(IniKeys, WorkDirThatIsNoFolderLeavesTheCurrentOne) {
  const std::string file = Home.Path + "/plain.txt";
  ASSERT_TRUE(WriteText(file, "x"));
  // A plain file, a folder that is not there and a name of 5000 letters: each must be refused
  // without moving the process.
  for (const std::string& dir : {file, Home.Path + "/gone", std::string(5000, 'd')}) {
    std::filesystem::current_path(SavedCwd);
    Load("Version = 12.2A\r\nWorkDir = " + dir + "\r\n");
    // Outcome collects the current folder as WorkDir, so an ignored entry comes back as the folder
    // set just above. The message shows 40 letters to keep the long name short.
    EXPECT_EQ(Outcome(INI_WORK_DIR), SavedCwd.string()) << dir.substr(0, 40);
  }
}

TEST_F(IniKeys, ADamagedFileGivesWhatItsWholeLinesHold) {
  const std::vector<TKeyRow> rows = Rows();
  const std::string whole = FileOf(rows);
  // Cut at every byte: each key whose line ended before the cut is read whole, the one cut
  // is read as far as it goes, the rest are empty.
  for (size_t len = 0; len < whole.size(); ++len) {
    // The version line "Version = 12.2A" with its CR LF takes 17 bytes. At a cut of 17 it must be
    // read whole and WinPlacement, which starts there, must be empty; at 16 nothing is claimed
    // about either the cut line or its value.
    Load(whole.substr(0, len));
    size_t lineStart = 0;
    for (const TKeyRow& r : rows) {
      const size_t lineEnd = whole.find("\r\n", lineStart);
      // A line counts as whole only when both its CR and its LF lie before the cut.
      if (lineEnd + 2 <= len) {
        EXPECT_EQ(V(r.Key), r.Sample) << r.Name << " cut at " << len;
      } else if (lineStart >= len) {
        EXPECT_EQ(V(r.Key), "") << r.Name << " cut at " << len;
      }
      lineStart = lineEnd + 2;
    }
    // No result is compared here; applying just has to get through whatever the cut left.
    TIniFrameState frame;
    ApplyIniState(frame);
  }
  // Bytes that are no text, a line far longer than any value, lines without " = ", a NUL.
  const std::string damaged[] = {
      "\0\xff\x80Version = 12.2A\r\n"s,
      "Version = 12.2A\r\nSearchText = " + std::string(200000, 'y') + "\r\nPanelOrder = 1, 4\r\n",
      "Version 12.2A\r\nScreen\r\n= 5\r\nWZero = = (1,2,3)\r\n",
      "Version = 12.2A\r\nWZero = (1,\0002,3)\r\n"s,
  };
  // The texts holding a NUL carry the s suffix, because a std::string made from a plain literal
  // would end at the NUL. In "\0002" the first three digits are the NUL and the 2 is an ordinary
  // character.
  for (const std::string& text : damaged) {
    Load(text);
    TIniFrameState frame;
    ApplyIniState(frame);
    EXPECT_LE(XOptions.SearchText.size(), 79u);
    TWpz zero, prev;
    LoadWpzFromCfg(zero, prev);
    // Holds for all four texts: two have no WZero line, one has a second "=" in front of the
    // numbers and one has a NUL among them.
    EXPECT_EQ(zero, TWpz());
  }
  // A folder where the file should be reads as no file.
  std::filesystem::remove(gIniState.FileName);
  std::filesystem::create_directory(gIniState.FileName);
  // The values of the last damaged text are still in memory here, so the read must empty them even
  // though it finds no file.
  ReadIniFile();
  for (const std::string& v : gIniState.Values) EXPECT_TRUE(v.empty());
  EXPECT_FALSE(WriteIniFile());
}

TEST_F(IniKeys, TheFileIsNamedForConfigurationOneInEveryConfiguration) {
  const std::string want = GetDataPath("ini122a1.kwv");
  for (int cfg = 0; cfg <= 15; ++cfg) {
    // The name is dropped each round, so ReadIniFile has to build it again after the configuration
    // was chosen.
    gIniState.Reset();
    ResetCfgFileName();
    ChooseConfiguration({"-cfg" + std::to_string(cfg)});
    ReadIniFile();
    EXPECT_EQ(gIniState.FileName, want) << cfg;
    ASSERT_TRUE(WriteIniFile());
    EXPECT_TRUE(std::filesystem::exists(want)) << cfg;
    // For configuration 1 the name built from the number is the expected file itself, so its
    // absence cannot be asked for.
    if (cfg != 1) {
      EXPECT_FALSE(std::filesystem::exists(GetDataPath("ini122a" + std::to_string(cfg) + ".kwv")))
          << cfg;
    }
  }
}

}  // namespace
