/*
 * Checks the main frame's title in two halves: MakeFrameTitle turns a TTitleState into text, and
 * GetTitleState fills such a state from the options and the worker. The text runs from the program
 * name and configuration number through the bracketed kind of work to the document, its mode and
 * step, and the running pass. The table drives the first half with hand-made states, so it needs
 * neither a frame nor a worker; the last test covers the second half.
 */
#include "shell/window_title.h"

#include <gtest/gtest.h>

#include <string>

#include "common/config/config_file_names.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "raster/material/material.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

namespace {

class WindowTitle : public ::testing::Test {
 protected:
  // The configuration name and the string language are global. Both go back after each test,
  // otherwise the "(3)" and the Russian words of one test would turn up in the titles another
  // expects.
  void SetUp() override { ResetCfgFileName(); }
  void TearDown() override {
    ResetCfgFileName();
    SetStringLanguage(false);
  }

  // Impact engraving of a picture layer in dot mode with a step of 0.1 mm.
  static TTitleState Photo() {
    // CpStep counts 1/16000 mm, so 1600 / 16000 gives the 0.100 mm seen in the titles.
    TTitleState s;
    s.Mode = MD_ENGRAVE;
    s.HasDocument = true;
    s.DocTitle = "photo.bmp";
    s.MtMode = MT_DOT;
    s.CpStep = 1600;
    return s;
  }
};

}  // namespace

TEST_F(WindowTitle, Compositions) {
  struct TCase {
    const char* Name;
    TTitleState State;
    std::string Title;
  };
  // Takes the state by value and returns the changed copy, so a table row names just the fields in
  // which it differs from its starting state.
  auto with = [](TTitleState s, auto change) {
    change(s);
    return s;
  };
  const TCase cases[] = {
      {"picture", Photo(), "Vorblen 12.2A (1) [impact engraving] photo.bmp - dot - step 0.100 mm"},
      {"no document", TTitleState(), "Vorblen 12.2A (1) [impact engraving] "},
      {"extension in lower case", with(Photo(), [](TTitleState& s) { s.DocTitle = "PHOTO.BMP"; }),
       "Vorblen 12.2A (1) [impact engraving] PHOTO.bmp - dot - step 0.100 mm"},
      {"long title",
       with(Photo(), [](TTitleState& s) { s.DocTitle = std::string(75, 'a').append(".bmp"); }),
       std::string("Vorblen 12.2A (1) [impact engraving] ")
           .append(70, 'a')
           .append("...bmp - dot - step 0.100 mm")},
      {"title of exactly 70",
       with(Photo(), [](TTitleState& s) { s.DocTitle = std::string(70, 'b'); }),
       std::string("Vorblen 12.2A (1) [impact engraving] ")
           .append(70, 'b')
           .append(" - dot - step 0.100 mm")},
      {"long Cyrillic title cut by characters",
       with(Photo(),
            [](TTitleState& s) {
              // The letter takes two bytes in UTF-8, so 71 of them are 142 bytes. The limit of 70
              // counts characters: one letter is dropped and ".." marks the cut. Where there is an
              // extension the two dots go before it, which makes the "...bmp" of the row with 75
              // letters.
              s.DocTitle.clear();
              for (int i = 0; i < 71; ++i) s.DocTitle += "ж";
            }),
       [] {
         std::string t = "Vorblen 12.2A (1) [impact engraving] ";
         for (int i = 0; i < 70; ++i) t += "ж";
         return t + ".. - dot - step 0.100 mm";
       }()},
      {"CO2 laser", with(Photo(), [](TTitleState& s) { s.IsLaserEngrave = 1; }),
       "Vorblen 12.2A (1) [CO2 laser engraving] photo.bmp - dot - step 0.100 mm"},
      {"diode laser vector layer",
       with(Photo(),
            [](TTitleState& s) {
              // LaserType 1 changes "CO2 laser" to "diode laser". A vector layer turns "engraving"
              // into "marking" and, in vector mode, leaves out both the mode and the step.
              s.IsLaserEngrave = 1;
              s.LaserType = 1;
              s.CurLayerVector = true;
              s.MtMode = MT_VECTOR;
            }),
       "Vorblen 12.2A (1) [diode laser marking] photo.bmp"},
      {"impact vector layer",
       with(Photo(),
            [](TTitleState& s) {
              s.CurLayerVector = true;
              s.MtMode = MT_VECTOR;
            }),
       "Vorblen 12.2A (1) [impact marking] photo.bmp"},
      {"amplitude in inches",
       with(Photo(),
            [](TTitleState& s) {
              // The inch value is added after the millimetres: 0.1 / 25.4 = 0.0039, rounded to
              // 0.004.
              s.MtMode = MT_AMPLITUDE;
              s.IsInches = 1;
            }),
       "Vorblen 12.2A (1) [impact engraving] photo.bmp - amplitude - step 0.100 mm / 0.004''"},
      {"combined",
       with(Photo(),
            [](TTitleState& s) {
              // The combined mode shows the step multiplied by CombM, 3 x 0.100 = 0.300, with a B
              // behind it.
              s.MtMode = MT_COMBINED;
              s.CombM = 3;
            }),
       "Vorblen 12.2A (1) [impact engraving] photo.bmp - combine - step 0.300B mm"},
      {"layout",
       with(Photo(),
            [](TTitleState& s) {
              // A layout shows its layer after a slash and a star for a modified layer. The dot
              // mode and the step still held from Photo() are not shown.
              s.DocTitle = "plan.kwl";
              s.IsLayoutDoc = true;
              s.LayerName = "Layer 1";
              s.AnyLayerModified = true;
            }),
       "Vorblen 12.2A (1) [impact engraving] plan.kwl/Layer 1 *"},
      {"layout with a long layer name",
       with(Photo(),
            [](TTitleState& s) {
              s.DocTitle = "plan.kwl";
              s.IsLayoutDoc = true;
              // One letter over the limit of 40. The cut is marked with three dots here, not with
              // the two of a document title.
              s.LayerName = std::string(41, 'L');
            }),
       "Vorblen 12.2A (1) [impact engraving] plan.kwl/" + std::string(40, 'L') + "..."},
      {"first pass",
       with(Photo(),
            [](TTitleState& s) {
              s.WorkRuns = true;
              s.RunningMCmd = MCMD_ENGRAVE;
            }),
       "Vorblen 12.2A (1) [impact engraving] photo.bmp - dot - step 0.100 mm - first pass"},
      {"second pass",
       with(Photo(),
            [](TTitleState& s) {
              // SecondPass picks the wording, but the pass is named only beside a running
              // engraving command: the MCMD_MOVEPOS row also has WorkRuns set and shows none.
              s.WorkRuns = s.SecondPass = true;
              s.RunningMCmd = MCMD_ENGRAVE;
            }),
       "Vorblen 12.2A (1) [impact engraving] photo.bmp - dot - step 0.100 mm - second pass"},
      {"moving is no pass",
       with(Photo(),
            [](TTitleState& s) {
              s.WorkRuns = true;
              s.RunningMCmd = MCMD_MOVEPOS;
            }),
       "Vorblen 12.2A (1) [impact engraving] photo.bmp - dot - step 0.100 mm"},
      {"input contour", with(Photo(), [](TTitleState& s) { s.InputContourMode = true; }),
       "Vorblen 12.2A (1) [input contour] photo.bmp - dot - step 0.100 mm"},
      {"on cylinder", with(Photo(), [](TTitleState& s) { s.IsCylMode = 1; }),
       "Vorblen 12.2A (1) [impact engraving on cylinder] photo.bmp - dot - step 0.100 mm"},
      {"relief scan", with(TTitleState(), [](TTitleState& s) { s.Mode = MD_SURF; }),
       "Vorblen 12.2A (1) [3D surf scan] "},
      {"milling",
       with(Photo(),
            [](TTitleState& s) {
              // Milling drops the mode and step that Photo() carries, while the extension is put
              // in lower case as for pictures.
              s.Mode = MD_MILL;
              s.DocTitle = "part.TAP";
            }),
       "Vorblen 12.2A (1) [milling] part.tap"},
      {"milling a selection",
       with(TTitleState(),
            [](TTitleState& s) {
              s.Mode = MD_MILL;
              // The selection is named only while work runs: the next row differs just in WorkRuns
              // and gets the plain "[milling]".
              s.WorkRuns = s.RunsLineSelection = true;
              s.RunningMCmd = MCMD_VECTOR;
            }),
       "Vorblen 12.2A (1) [milling selection] "},
      {"a selection not being milled",
       with(TTitleState(),
            [](TTitleState& s) {
              s.Mode = MD_MILL;
              s.RunsLineSelection = true;
              s.RunningMCmd = MCMD_VECTOR;
            }),
       "Vorblen 12.2A (1) [milling] "},
      {"unknown mode", with(TTitleState(), [](TTitleState& s) { s.Mode = 5; }),
       "Vorblen 12.2A (1) [unknown error] "},
  };
  for (const TCase& c : cases) EXPECT_EQ(MakeFrameTitle(c.State), c.Title) << c.Name;
}

TEST_F(WindowTitle, ConfigurationNumberAndLanguage) {
  ChooseConfiguration({"-cfg3"});
  const std::string title = MakeFrameTitle(TTitleState());
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // check.
  EXPECT_EQ(title.rfind("Vorblen 12.2A (3) [", 0), 0u) << title;
  // The kind of work, the mode, the step and the unit follow the language; the program name and
  // the document title do not.
  SetStringLanguage(true);
  EXPECT_EQ(MakeFrameTitle(Photo()),
            "Vorblen 12.2A (3) [ударная гравировка] photo.bmp - точка - шаг 0.100 мм");
}

TEST_F(WindowTitle, StateFromTheOptionsAndTheWorker) {
  TOptionsGuard options;
  XOptions.Mode = MD_MILL;
  XOptions.IsCylMode = 1;
  XOptions.LaserType = 1;
  // Without a main frame the options are not consulted: the mode is MD_ENGRAVE although XOptions
  // says MD_MILL. The same options count as soon as the fake frame below exists.
  EXPECT_EQ(GetTitleState().Mode, MD_ENGRAVE);  // no main frame yet
  {
    TFakeMainFrame frame;
    gWorkThread.Flags.WorkRunning = true;
    gWorkThread.Command.MCmd = MCMD_VECTOR;
    const TTitleState s = GetTitleState();
    EXPECT_EQ(s.Mode, MD_MILL);
    EXPECT_EQ(s.IsCylMode, 1);
    EXPECT_EQ(s.LaserType, 1);
    EXPECT_TRUE(s.WorkRuns);
    EXPECT_EQ(s.RunningMCmd, MCMD_VECTOR);
  }
  // The worker state is global and TearDown does not touch it, so a later test would otherwise
  // find work running.
  gWorkThread.Flags.WorkRunning = false;
  gWorkThread.Command.MCmd = 0;
}
