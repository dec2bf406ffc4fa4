// The surface scanner panel's edits apart from its window: what each takes typed and stepped,
// in millimetres and in inches, as it shows its values, and Reset.

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "work/relief_panel/surf_panel_values.h"

namespace {

// Feeds the panel's two edits typed texts and arrow steps, then compares the text each edit shows
// afterwards. The options hold millimetres in either unit, so inch input is converted on the way
// in and back again for display. A second test checks the reset.
TEST(SurfPanelValues, TypedAndSteppedValuesInBothUnits) {
  TOptionsGuard options;
  struct TCase {
    int Inches;
    TSurfEdit Edit;
    const char* Typed;  // nullptr: an arrow step to Stepped instead
    double Stepped;
    bool Taken;
    const char* Shown;
  };
  // Typed values out of range are refused, stepped ones are pulled to the nearest limit: 2600
  // becomes 2500 and 50 becomes 100. Velocity is judged as a whole number, so "99.5" passes as 100
  // and "99.4" fails. In inches, "196.9" is 5001.26 mm/min and refused, although 196.85 is itself
  // shown as 196.9.
  const TCase cases[] = {
      {0, TSurfEdit::ZVelocity, "5000", 0, true, "5000"},
      {0, TSurfEdit::ZVelocity, "5000.6", 0, false, "400"},
      {0, TSurfEdit::ZVelocity, "99.4", 0, false, "400"},
      {0, TSurfEdit::ZVelocity, "99.5", 0, true, "100"},
      {0, TSurfEdit::ZVelocity, nullptr, 2600, true, "2500"},
      {0, TSurfEdit::ZVelocity, nullptr, 50, true, "100"},
      {0, TSurfEdit::MaxZMove, "", 0, false, "60.0"},
      {0, TSurfEdit::MaxZMove, "1", 0, true, "1.0"},
      {0, TSurfEdit::MaxZMove, "400.01", 0, false, "60.0"},
      {0, TSurfEdit::MaxZMove, nullptr, 401, true, "400.0"},
      // Inches: 196.85 inch/min is 5000 mm/min, 98.425 the arrows' 2500.
      {1, TSurfEdit::ZVelocity, "196.85", 0, true, "196.9"},
      {1, TSurfEdit::ZVelocity, "196.9", 0, false, "15.7"},
      {1, TSurfEdit::ZVelocity, nullptr, 100, true, "98.4"},
      {1, TSurfEdit::MaxZMove, "15.748", 0, true, "15.75"},
      {1, TSurfEdit::MaxZMove, "0.03", 0, false, "2.36"},
  };
  // Both values are set afresh for each case, so a refused text must show 400 or 60 again, which
  // is 15.7 or 2.36 in inches.
  for (const TCase& c : cases) {
    XOptions.IsInches = c.Inches;
    XOptions.ScanOpt.VzSurf = 400;
    XOptions.ScanOpt.ZMaxProbeMm = 60;
    const char* what = c.Typed ? c.Typed : "(arrows)";
    if (c.Typed)
      EXPECT_EQ(ApplySurfEditText(c.Edit, c.Typed), c.Taken) << what;
    else
      ApplySurfEditStep(c.Edit, c.Stepped);
    EXPECT_EQ(FormatSurfEdit(c.Edit), c.Shown) << what << " inches " << c.Inches;
  }
}

// Starts from values that differ from the defaults, so each check fails unless the reset wrote
// that option.
TEST(SurfPanelValues, ResetPutsTheDefaultsBack) {
  TOptionsGuard options;
  XOptions.ScanOpt.VzSurf = 1234;
  XOptions.ScanOpt.ZMaxProbeMm = 7;
  XOptions.ScanOpt.IsShowAlphaMask = 0;
  ResetSurfPanelOptions();
  EXPECT_EQ(XOptions.ScanOpt.VzSurf, 400);
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.ZMaxProbeMm, 60.0);
  EXPECT_EQ(XOptions.ScanOpt.IsShowAlphaMask, 1);
}

}  // namespace
