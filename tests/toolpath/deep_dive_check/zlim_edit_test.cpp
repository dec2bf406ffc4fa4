// "Deep dive check parameters" without its window: the depth typed in the display unit and
// stored in micrometres within 0.4..10 mm, at least one kind to look for, the record untouched
// by a refused OK, and Reset giving the defaults after its question.

#include "toolpath/deep_dive_check/zlim_edit.h"

#include <gtest/gtest.h>

#include "common/frame/ui_services.h"
#include "support/scripted_ui.h"

namespace {

// Only the X line kind is ticked, so a test that clears that one box leaves no kind at all. The
// depth of 2000 differs from the default of 1000, so a reset shows. The tests also call this again
// to get a fresh copy to compare a whole record with after a refusal.
TOptions Edited() {
  TOptions o;
  o.MillZLimMkm = 2000;
  o.IsMillZLimShowDy = 0;
  o.IsMillZLimShowXLine = 1;
  o.IsMillZLimShowBreak = 0;
  return o;
}

TEST(ZLimEdit, TheDepthIsTypedInTheDisplayUnitAndStoredWithinItsRange) {
  struct TCase {
    bool Inches;
    const char* Typed;
    int Stored;  // -1: refused with 838
  };
  // The limits apply to the converted value and both ends are accepted: 0.4 mm gives 400 and 10.0
  // mm gives 10000, while 10.05 mm would be 10050. In inches, 0.393 * 25400 = 9982.2 is stored as
  // 9982, and 0.4 would be 10160, so it is refused. A leading space and text after the number are
  // ignored, but text without a number is refused.
  const TCase cases[] = {
      {false, "0.3", -1},      {false, "10.05", -1}, {false, "10.0", 10000}, {false, "0.4", 400},
      {false, "1.25", 1250},   {false, "abc", -1},   {false, "", -1},        {false, "1e300", -1},
      {false, " 2.5mm", 2500}, {true, "0.1", 2540},  {true, "0.393", 9982},  {true, "0.4", -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    TScriptedUi ui;
    TOptions o = Edited();
    TZLimForm form = ZLimFormFrom(o, c.Inches);
    form.Depth = c.Typed;
    // An answer is queued only where a box is expected; the accepted cases check that none was
    // shown.
    if (c.Stored < 0) ui.Answer(IDOK);
    const TZLimStore got = StoreZLimForm(form, c.Inches, o);
    if (c.Stored < 0) {
      EXPECT_EQ(got, TZLimStore::WrongDepth);
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
      EXPECT_EQ(o, Edited());
    } else {
      EXPECT_EQ(got, TZLimStore::Stored);
      EXPECT_EQ(o.MillZLimMkm, c.Stored);
      EXPECT_TRUE(ui.Shown().empty());
    }
  }
}

TEST(ZLimEdit, TheControlsShowTheRecordAndADepthLeftAsShownKeepsItsValue) {
  TOptions o = Edited();
  o.MillZLimMkm = 1000;
  const TZLimForm mm = ZLimFormFrom(o, false);
  EXPECT_EQ(mm.Depth, "1.0");
  EXPECT_FALSE(mm.ShowDy);
  EXPECT_TRUE(mm.ShowXLine);
  EXPECT_FALSE(mm.ShowBreak);
  EXPECT_EQ(ZLimDepthUnit(false), "mm");
  EXPECT_EQ(ZLimDepthUnit(true), "inch");
  EXPECT_EQ(ZLimDepthParams(false).Format, "%.1lf");
  EXPECT_EQ(ZLimDepthParams(false).Step, 0.1);
  EXPECT_EQ(ZLimDepthParams(false).CtrlStep, 1.0);

  // 1 mm shows as 0.039 inch, which read back would be 991 micrometres.
  TScriptedUi ui;
  // 1 / 25.4 = 0.03937 is cut to three decimals here. The form goes back with its text untouched,
  // so the store has to recognise the shown text and keep the 1000 instead of converting it.
  const TZLimForm inch = ZLimFormFrom(o, true);
  EXPECT_EQ(inch.Depth, "0.039");
  EXPECT_EQ(StoreZLimForm(inch, true, o), TZLimStore::Stored);
  EXPECT_EQ(o.MillZLimMkm, 1000);
}

TEST(ZLimEdit, NoKindTickedIsRefusedWithTheRecordUnchanged) {
  TScriptedUi ui;
  TOptions o = Edited();
  TZLimForm form = ZLimFormFrom(o, false);
  // A valid depth, so the missing kind is the only reason to refuse. It differs from the record's
  // 2000, so the comparison below also proves that the depth is not stored before the kinds are
  // checked.
  form.Depth = "3";
  form.ShowXLine = false;
  ui.Answer(IDOK);
  EXPECT_EQ(StoreZLimForm(form, false, o), TZLimStore::NoKind);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Need to set at least one type");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(o, Edited());

  // The same form goes in again with its depth still "3", now with two kinds ticked, and this time
  // both the depth and the switches reach the record.
  form.ShowBreak = true;
  form.ShowDy = true;
  EXPECT_EQ(StoreZLimForm(form, false, o), TZLimStore::Stored);
  EXPECT_EQ(o.MillZLimMkm, 3000);
  EXPECT_EQ(o.IsMillZLimShowDy, 1);
  EXPECT_EQ(o.IsMillZLimShowXLine, 0);
  EXPECT_EQ(o.IsMillZLimShowBreak, 1);
}

TEST(ZLimEdit, ResetAsksAndGivesTheDefaultsOnYesOnly) {
  TScriptedUi ui;
  TOptions o = Edited();
  // A value that belongs to the result dialog's fix settings, set so that a reset reaching too far
  // would be noticed.
  o.ZLimFSlow = 77;
  ui.Answer(IDNO);
  EXPECT_FALSE(ResetZLim(o));
  EXPECT_EQ(o.MillZLimMkm, 2000);
  ui.Answer(IDYES);
  EXPECT_TRUE(ResetZLim(o));
  ASSERT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ui.Shown()[1].Text, "Reset settings to defaults?");
  // The second button, No, is the preselected one, so pressing Enter at once keeps the settings.
  EXPECT_EQ(ui.Shown()[1].Flags & MB_DEFBUTTON2, unsigned(MB_DEFBUTTON2));
  EXPECT_EQ(o.MillZLimMkm, 1000);
  EXPECT_EQ(o.IsMillZLimShowDy, 1);
  EXPECT_EQ(o.IsMillZLimShowXLine, 1);
  EXPECT_EQ(o.IsMillZLimShowBreak, 1);
  // Only the limits dialog's own values.
  EXPECT_EQ(o.ZLimFSlow, 77);
}

}  // namespace
