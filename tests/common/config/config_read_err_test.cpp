/*
 * Checks how the read-error record tallies key results and which message it shows for them,
 * without reading a file. The tests pass tolerance bits, a result code and a key name to Add(),
 * then look at the counters, the first names kept and the text of Report(). Add() only collects;
 * Report() shows a message when IsOpened is set and a wrong or fixed key is held. An answer is
 * queued for each message expected.
 */
#include "common/config/config_read_err.h"

#include <gtest/gtest.h>

#include "common/config/key_reader.h"
#include "support/scripted_ui.h"

namespace {

class CfgReadErr : public ::testing::Test {
 protected:
  // The tests use records of their own; this resets the shared one so that nothing in it reaches
  // another test.
  void TearDown() override { gCfgReadErr.Clear(); }
};

}  // namespace

TEST_F(CfgReadErr, AccountsEachResultByItsTolerance) {
  struct Case {
    int bits, result;
    int read, fixed;
    bool error;
  };
  const int lenient = CFG_TOL_MISSING | CFG_TOL_BAD;
  const int quietName = CFG_TOL_MISSING | CFG_TOL_QUIET;
  // CFG_TOL_MISSING covers a missing key alone, CFG_TOL_BAD covers bad and out-of-range values,
  // and a stream error stays an error under both. With CFG_TOL_QUIET a tolerated result is neither
  // counted nor named.
  const Case cases[] = {
      {0, KR_FOUND, 1, 0, false},
      {0, KR_NOT_FOUND, 0, 0, true},
      {CFG_TOL_MISSING, KR_NOT_FOUND, 0, 1, false},
      {CFG_TOL_MISSING, KR_BAD_VALUE, 0, 0, true},
      {lenient, KR_BAD_VALUE, 0, 1, false},
      {lenient, KR_OUT_OF_RANGE, 0, 1, false},
      {lenient, KR_STREAM_ERROR, 0, 0, true},
      {quietName, KR_NOT_FOUND, 0, 0, false},
      {quietName, KR_OUT_OF_RANGE, 0, 0, true},
  };
  for (const Case& c : cases) {
    TCfgReadErr e;
    e.Add(c.bits, c.result, "Key");
    EXPECT_EQ(e.NRead, c.read) << c.bits << "/" << c.result;
    EXPECT_EQ(e.NFixed, c.fixed) << c.bits << "/" << c.result;
    EXPECT_EQ(e.IsError != 0, c.error) << c.bits << "/" << c.result;
    EXPECT_EQ(e.FirstWrongKey, c.error ? "Key" : "") << c.bits << "/" << c.result;
    EXPECT_EQ(e.FirstFixedKey, c.fixed ? "Key" : "") << c.bits << "/" << c.result;
  }
}

TEST_F(CfgReadErr, KeepsTheFirstNamesOnly) {
  TCfgReadErr e;
  e.Add(CFG_TOL_MISSING, KR_NOT_FOUND, "FixedA");
  e.Add(0, KR_BAD_VALUE, "WrongA");
  // The second fixed key raises NFixed to 2 but does not replace the name FixedA.
  e.Add(CFG_TOL_MISSING, KR_NOT_FOUND, "FixedB");
  e.Add(0, KR_OUT_OF_RANGE, "WrongB");
  EXPECT_EQ(e.FirstFixedKey, "FixedA");
  EXPECT_EQ(e.FirstWrongKey, "WrongA");
  EXPECT_EQ(e.NFixed, 2);
  e.Clear();
  EXPECT_EQ(e.IsError, 0);
  EXPECT_TRUE(e.FirstWrongKey.empty());
  EXPECT_TRUE(e.FirstFixedKey.empty());
}

TEST_F(CfgReadErr, ReportShowsTheWrongKeyBeforeTheFixedOne) {
  TScriptedUi ui;
  TCfgReadErr e;
  e.IsOpened = 1;
  e.Add(CFG_TOL_MISSING, KR_NOT_FOUND, "CanvasColor");
  ui.Answer(IDOK);
  e.Report("/data/cfg122a1.kwv");
  // CanvasColor is still in the record, yet the second message names VyWork alone: an error
  // displaces the warning.
  e.Add(0, KR_NOT_FOUND, "VyWork");
  ui.Answer(IDOK);
  e.Report("/data/cfg122a1.kwv");
  // Nothing for a file that did not open, or for a clean read.
  e.IsOpened = 0;
  e.Report("/data/cfg122a1.kwv");
  TCfgReadErr clean;
  clean.IsOpened = 1;
  clean.Report("/data/cfg122a1.kwv");

  const auto shown = ui.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text,
            "Some parameters were not found or wrong while reading config file\n"
            "Parameter fixed: \"CanvasColor\".");
  EXPECT_EQ(shown[0].Caption, "Warning");
  EXPECT_EQ(shown[1].Text,
            "Error reading config file \"/data/cfg122a1.kwv\".\nWrong parameter: \"VyWork\".");
  EXPECT_EQ(shown[1].Caption, "Error");
}

TEST_F(CfgReadErr, APathWithAPercentSignIsShownAsItIs) {
  TScriptedUi ui;
  TCfgReadErr e;
  e.IsOpened = 1;
  e.Add(0, KR_NOT_FOUND, "Mode");
  ui.Answer(IDOK);
  // The percent sequences would be taken as conversions if the path became part of a format
  // string.
  e.Report("/data/100%s %d/cfg.kwv");
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text,
            "Error reading config file \"/data/100%s %d/cfg.kwv\".\nWrong parameter: \"Mode\".");
}
