/*
 * Pins which tool panels may be open in a given mode, view and state of work, and which panel
 * shows the materials for a layer kind. The contexts are plain TPanelContext values, so neither a
 * window nor the global options take part. One test compares all panels at once as a string of
 * flags; the others change a context and ask about single panels.
 */
#include "common/frame/panel_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "common/options/options_record.h"

namespace {

// The panels allowed in the context, as a string of 11 flags ("1" allowed).
std::string Allowed(const TPanelContext& c) {
  std::string s;
  // Panel 0 is the leftmost character, so "11000000100" allows panels 0, 1 and 8.
  for (int i = 0; i < N_TOOL_PANELS; ++i) s += IsPanelAllowed(i, c) ? '1' : '0';
  return s;
}

}  // namespace

TEST(PanelRules, EachModeAndViewAllowsItsPanels) {
  // Fields a row does not name keep their defaults, so each row shows just what sets it apart. A
  // vector layer, for instance, closes panels 0 and 1 and opens panel 6.
  struct {
    const char* name;
    TPanelContext c;
    const char* allowed;  // panels 0..10
  } cases[] = {
      {"engraving, raster layer", {.Mode = MD_ENGRAVE}, "11000000100"},
      {"engraving, with a layer", {.Mode = MD_ENGRAVE, .HasLayer = true}, "11000100100"},
      {"engraving, vector layer", {.Mode = MD_ENGRAVE, .VectorLayer = true}, "00000010100"},
      {"engraving, layout view, vector layer",
       {.Mode = MD_ENGRAVE, .LayoutView = true, .VectorLayer = true},
       "10100111100"},
      {"engraving, layout view, cylinder",
       {.Mode = MD_ENGRAVE, .IsCylMode = true, .LayoutView = true},
       "11000101100"},
      {"engraving, cylinder", {.Mode = MD_ENGRAVE, .IsCylMode = true}, "11010000100"},
      {"relief scanning", {.Mode = MD_SURF, .IsCylMode = true, .HasLayer = true}, "00011000100"},
      {"milling", {.Mode = MD_MILL, .IsCylMode = true, .HasLayer = true}, "00000100100"},
      {"milling with a scan grid", {.Mode = MD_MILL, .ScanGridLoaded = true}, "00000100100"},
      {"input contour", {.Mode = MD_ENGRAVE, .InputContourMode = true}, "11000000110"},
  };
  for (const auto& c : cases) EXPECT_EQ(Allowed(c.c), c.allowed) << c.name;
}

TEST(PanelRules, RunningWorkClosesTheRemoteAndTheFramesUnlessAContourRuns) {
  TPanelContext c{.Mode = MD_ENGRAVE};
  c.LayoutView = true;
  c.Busy = true;
  EXPECT_FALSE(IsPanelAllowed(PANEL_FRAMES, c));
  EXPECT_FALSE(IsPanelAllowed(PANEL_REMOTE, c));
  // Busy stays set, so this flag gives back the frames panel but not the remote.
  c.RunningTracesCont = true;
  EXPECT_TRUE(IsPanelAllowed(PANEL_FRAMES, c));
  EXPECT_FALSE(IsPanelAllowed(PANEL_REMOTE, c));
}

TEST(PanelRules, FullScreenAndUnknownIndexesAllowNothing) {
  TPanelContext c{.Mode = MD_ENGRAVE};
  c.LayoutView = true;
  c.HasLayer = true;
  c.FullScreen = true;
  EXPECT_EQ(Allowed(c), "00000000000");
  // Lifted so that the refusals below come from the index and not from the full screen.
  c.FullScreen = false;
  EXPECT_FALSE(IsPanelAllowed(-1, c));
  EXPECT_FALSE(IsPanelAllowed(N_TOOL_PANELS, c));
  EXPECT_FALSE(IsPanelAllowed(PANEL_MILL_MODEL, c));
}

TEST(PanelRules, TheMaterialsPanelFollowsTheLayerKind) {
  EXPECT_EQ(MaterialsPanelFor(false), PANEL_TONES);
  EXPECT_EQ(MaterialsPanelFor(true), PANEL_TONES_VEC);
}
