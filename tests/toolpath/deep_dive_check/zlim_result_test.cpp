// "Depth dives information" without its window: the texts of a check's outcome, the controls
// enabled by the kinds found, when Fix is enabled, and what Fix, Exit and Recalculate do with
// the fix settings and how they end the dialog.

#include "toolpath/deep_dive_check/zlim_result.h"

#include <gtest/gtest.h>

#include "common/frame/ui_services.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "toolpath/deep_dive_check/dive_dlg_services.h"

namespace {

TDiveSummary Found(int links, int passes, int singles) {
  TDiveSummary s;
  s.ZLimit = 16000;
  s.LineStep = 4000;
  s.XYFeed = 1500;
  s.LinkDives = links;
  s.LinePassDives = passes;
  s.SingleLineDives = singles;
  s.TotalDives = links + passes + singles;
  s.MaxDepth = s.TotalDives ? 24000 : 0;
  s.MaxDepthLine = s.TotalDives ? 41 : -1;
  return s;
}

TEST(ZLimResult, TheViewShowsTheOutcomeAndEnablesWhatTheKindsFoundAllow) {
  TOptionsGuard guard;
  // With the link kind switched off, its count must be an empty text and not "0", which would
  // claim that such dives were looked for and not found.
  XOptions.IsMillZLimShowDy = 0;
  const TZLimResultView v = ZLimResultViewFrom(Found(0, 2, 1), XOptions);
  EXPECT_EQ(v.LimitText, "Check Z dives deeper than 1.0 mm.");
  EXPECT_EQ(v.Step, "0.250 ");
  EXPECT_EQ(v.Feed, "1500 ");
  // Kind 1 is not looked for: its count is empty.
  EXPECT_EQ(v.Counts[0], "");
  EXPECT_EQ(v.Counts[1], "2");
  EXPECT_EQ(v.Counts[2], "1");
  EXPECT_FALSE(v.KindEnabled[0]);
  EXPECT_TRUE(v.KindEnabled[1]);
  EXPECT_TRUE(v.KindEnabled[2]);
  EXPECT_EQ(v.Total, "3");
  EXPECT_TRUE(v.TotalEnabled);
  EXPECT_EQ(v.MaxDepth, "Max. depth: 1.500 mm, line 42.");
  EXPECT_EQ(
      v.Info,
      "Deep dives marked by colors in tool path view and 3D-view.\nUse Alt-PgUp/Alt-PgDn keys "
      "to show previous/next deep dive.");
  EXPECT_TRUE(v.PassFixEnabled);
  EXPECT_TRUE(v.FixLinesEnabled);
  EXPECT_TRUE(v.ShowEnabled);

  const TZLimResultView none = ZLimResultViewFrom(Found(0, 0, 0), XOptions);
  EXPECT_EQ(none.Info, "Dives deeper than 1.0 mm are not found.");
  EXPECT_EQ(none.MaxDepth, "Max. depth: 0.000 mm, line 0.");
  EXPECT_EQ(none.Total, "0");
  EXPECT_FALSE(none.TotalEnabled);
  EXPECT_FALSE(none.PassFixEnabled);
  EXPECT_FALSE(none.FixLinesEnabled);
  EXPECT_FALSE(none.ShowEnabled);
}

TEST(ZLimResult, FixIsEnabledByTheKindsFoundAndTheBoxesTicked) {
  struct TCase {
    int Passes, Singles;
    bool NPasses, SlowDown, FixLines;
    bool Enabled;
  };
  // Each kind needs its own box: line-pass dives need NPasses or SlowDown, single-line dives need
  // FixLines. Three singles with only the two pass boxes ticked leave Fix disabled, and so do two
  // passes with only FixLines. Ticked boxes do not help when there is nothing to fix.
  const TCase cases[] = {
      {0, 3, true, true, true, true},   {0, 3, true, true, false, false},
      {0, 3, false, false, true, true}, {2, 0, true, false, false, true},
      {2, 0, false, true, false, true}, {2, 0, false, false, true, false},
      {0, 0, true, true, true, false},
  };
  for (const TCase& c : cases) {
    TZLimResultForm form;
    form.NPasses = c.NPasses;
    form.SlowDown = c.SlowDown;
    form.FixLines = c.FixLines;
    EXPECT_EQ(IsZLimFixEnabled(Found(0, c.Passes, c.Singles), form), c.Enabled)
        << c.Passes << " " << c.Singles << " " << c.NPasses << c.SlowDown << c.FixLines;
  }
}

TEST(ZLimResult, TheSlowFeedIsAWholeNumberWithinItsRange) {
  struct TCase {
    const char* Typed;
    int Stored;  // -1: refused
  };
  // Both ends, 6 and 6000, are accepted. A fraction is cut off, not rounded: 300.7 is stored as
  // 300.
  const TCase cases[] = {{"5", -1},      {"6", 6},  {"6000", 6000}, {"6001", -1},
                         {"300.7", 300}, {"x", -1}, {"", -1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    TOptionsGuard guard;
    TScriptedUi ui;
    XOptions.ZLimFSlow = 300;
    TZLimResultForm form = ZLimResultFormFrom(XOptions);
    EXPECT_EQ(form.SlowFeed, "300");
    form.SlowFeed = c.Typed;
    form.ShowOnOpen = false;
    if (c.Stored < 0) ui.Answer(IDOK);
    // A good feed ends the dialog with IDCANCEL, which tells the caller that no fix is wanted. A
    // wrong one keeps the dialog open with WrongFeed set and the old feed in force, although the
    // switches have already been stored.
    const TZLimResultStep step = ZLimResultExit(form);
    // The switches are taken whatever the feed.
    EXPECT_EQ(XOptions.IsShowZLimFileOpen, 0);
    if (c.Stored < 0) {
      EXPECT_FALSE(step.End);
      EXPECT_TRUE(step.WrongFeed);
      EXPECT_EQ(XOptions.ZLimFSlow, 300);
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
    } else {
      EXPECT_TRUE(step.End);
      EXPECT_EQ(step.Code, IDCANCEL);
      EXPECT_EQ(XOptions.ZLimFSlow, c.Stored);
    }
  }
}

TEST(ZLimResult, FixTellsWhatMustComeFirstAndEndsOnlyWhenTheFixCanRun) {
  struct TCase {
    const char* What;
    TDiveSummary Summary;
    bool ShowDy, NPasses, SlowDown;
    int Answer;        // to the box shown, 0 none
    const char* Told;  // its text's start, null none
    bool Ends;
  };
  // The line-pass fixes have to wait for the links: a link dive found stops them, and so does a
  // check that did not look for links, since its count of 0 proves nothing. Slowing down without
  // extra passes is only questioned, so Yes goes on and No returns to the dialog. With single
  // lines alone, or with both pass fixes chosen and no links, no box appears.
  const TCase cases[] = {
      {"links", Found(1, 2, 1), true, true, false, IDOK, "Line passes correction (2,3)", false},
      {"links unchecked", Found(0, 2, 0), false, true, false, IDOK, "Next line Y moves depth",
       false},
      {"slow down only, no", Found(0, 2, 0), true, false, true, IDNO, "Deep dives on line passes",
       false},
      {"slow down only, yes", Found(0, 2, 0), true, false, true, IDYES, "Deep dives on line passes",
       true},
      {"both passes", Found(0, 2, 1), true, true, true, 0, nullptr, true},
      {"single lines", Found(0, 0, 1), true, false, false, 0, nullptr, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TOptionsGuard guard;
    TScriptedUi ui;
    XOptions.IsMillZLimShowDy = c.ShowDy ? 1 : 0;
    TZLimResultForm form = ZLimResultFormFrom(XOptions);
    form.NPasses = c.NPasses;
    form.SlowDown = c.SlowDown;
    // Ticked throughout, so the case with single lines alone has a fix to run while both pass
    // boxes are clear.
    form.FixLines = true;
    if (c.Answer) ui.Answer(c.Answer);
    const TZLimResultStep step = ZLimResultFix(c.Summary, form);
    EXPECT_EQ(step.End, c.Ends);
    // IDOK is the code on which the caller runs the fix; while the dialog stays open the code is
    // 0.
    EXPECT_EQ(step.Code, c.Ends ? IDOK : 0);
    EXPECT_FALSE(step.WrongFeed);
    // The boxes are stored even when Fix is held back, so the choice is kept while the user deals
    // with what the message asks for.
    EXPECT_EQ(XOptions.IsZLimNPasses, c.NPasses ? 1 : 0);
    if (!c.Told) {
      EXPECT_TRUE(ui.Shown().empty());
      continue;
    }
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text.rfind(c.Told, 0), 0u) << ui.Shown()[0].Text;
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  }
}

// RunZLim changes the record it is given even when it then reports a cancel. If Recalculate passed
// XOptions itself instead of a copy, the cancelled run would leave 2500 in force.
class TRecalcDlgs final : public IDeepDiveDlgs {
 public:
  bool Ok = false;
  bool RunZLim(TOptions& edited) override {
    edited.MillZLimMkm = 2500;
    return Ok;
  }
  int RunZLimResult(const TDiveSummary&) override { return IDCANCEL; }
};

TEST(ZLimResult, RecalculatePutsTheEditedCopyInForceOnlyOnOk) {
  TOptionsGuard guard;
  TRecalcDlgs dlgs;
  SetDeepDiveDlgs(&dlgs);
  XOptions.MillZLimMkm = 1000;
  EXPECT_FALSE(ZLimResultRecalculate().End);
  EXPECT_EQ(XOptions.MillZLimMkm, 1000);
  dlgs.Ok = true;
  const TZLimResultStep step = ZLimResultRecalculate();
  SetDeepDiveDlgs(nullptr);
  EXPECT_TRUE(step.End);
  EXPECT_EQ(step.Code, ZLR_RECALCULATE);
  EXPECT_EQ(XOptions.MillZLimMkm, 2500);
  // Without a window the dialogs cancel.
  TOptions o;
  EXPECT_FALSE(DeepDiveDlgs().RunZLim(o));
  EXPECT_EQ(DeepDiveDlgs().RunZLimResult(Found(0, 0, 0)), IDCANCEL);
}

TEST(ZLimResult, TheSummarySaysCountDeepestDiveAndStep) {
  EXPECT_EQ(FormatDiveSummary(Found(0, 2, 1)),
            "Dives deeper than 1.0 mm: 3. Maximal depth: 1.500 mm, line 42. Step: 0.250 mm.");
  EXPECT_EQ(FormatDiveSummary(Found(0, 0, 0)), "Dives deeper than 1.0 mm: 0. Step: 0.250 mm.");
}

}  // namespace
