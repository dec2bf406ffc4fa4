// The "Vector conversion settings" without their window: numbers shown and typed in the display
// unit and stored in the keys' own, refused outside the keys' ranges; OK storing the block and
// the configuration file only when every value is right; Reset giving the defaults at once.

#include "toolpath/dxf_convert/dxf_opt_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/config/config_file.h"
#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace {

// Looks a box up by its control id in the shared field table. An unknown id is recorded as a test
// failure, yet the first entry is still returned, so the caller holds a valid reference and the
// test runs on to its other checks.
const TDxfOptField& DoField(int controlId) {
  for (const TDxfOptField& f : DxfOptFields())
    if (f.ControlId == controlId) return f;
  ADD_FAILURE() << controlId;
  return DxfOptFields()[0];
}

// The position comes from pointer subtraction. This holds because DoField returns a reference into
// the table itself, not a copy. The form's Edits follow the same order, so the result also picks
// the text of that box.
size_t DoIndex(int controlId) {
  return static_cast<size_t>(&DoField(controlId) - &DxfOptFields()[0]);
}

std::string DoCfgPath() { return GetDataPath(GetCfgFileName()); }

TEST(DxfOptValues, NumbersAreShownAndReadInTheDisplayUnit) {
  struct TCase {
    int Edit;
    bool Inches;
    int Stored;
    const char* Shown;
  };
  // Stored lengths and feeds are divided by 25400 for inches: 1000 gives 0.03937, shown with four
  // decimals as "0.0394", and a feed of 10000 gives 0.3937, shown with three as "0.394". The S and
  // digit-count fields have no unit, so the inch flag leaves them alone.
  const TCase shown[] = {
      {DXF_Z_EDIT, false, 1000, "1.000"},      {DXF_Z_EDIT, true, 1000, "0.0394"},
      {DXF_F_EDIT, false, 10000, "10.00"},     {DXF_F_EDIT, true, 10000, "0.394"},
      {DXF_CONNECT_EDIT, true, 100, "0.0039"}, {DXF_S_EDIT, true, 10000, "10000"},
      {DXF_NDIGITS_EDIT, false, 3, "3"},
  };
  for (const TCase& c : shown) {
    SCOPED_TRACE(c.Edit);
    EXPECT_EQ(FormatDxfOptValue(DoField(c.Edit), c.Stored, c.Inches), c.Shown);
  }

  struct TRead {
    int Edit;
    bool Inches;
    const char* Text;
    int Stored;  // -1: refused
  };
  // Inches are multiplied by 25400 and rounded to a whole number before the range check: 0.05
  // gives 1270. A feed of 0.0004 gives 10.16, so 10, which is the lowest allowed, while 0.0003
  // gives 7.62, so 8, and is refused. A half goes up, as 2500.5 becoming 2501 shows.
  const TRead read[] = {
      {DXF_Z_EDIT, true, "0.05", 1270},      {DXF_Z_EDIT, false, "5000", 5000000},
      {DXF_Z_EDIT, false, "5000.001", -1},   {DXF_Z_EDIT, false, "-0.001", -1},
      {DXF_Z_EDIT, false, "0.0004", 0},      // rounded first, then checked
      {DXF_ZFF_EDIT, false, "2.5mm", 2500},  // read as "%lg" reads
      {DXF_F_EDIT, false, "0.005", -1},      {DXF_F_EDIT, false, "0.01", 10},
      {DXF_F_EDIT, true, "0.0004", 10},      {DXF_F_EDIT, true, "0.0003", -1},
      {DXF_S_EDIT, false, "2500.5", 2501},   {DXF_S_EDIT, false, "100001", -1},
      {DXF_CONNECT_EDIT, true, "0.0001", 3}, {DXF_NDIGITS_EDIT, false, "7", -1},
      {DXF_NDIGITS_EDIT, false, "6", 6},     {DXF_NDIGITSF_EDIT, false, "0", -1},
      {DXF_NDIGITSF_EDIT, false, "", -1},    {DXF_NDIGITSF_EDIT, false, "x", -1},
      {DXF_Z_EDIT, false, "nan", -1},        {DXF_Z_EDIT, false, "inf", -1},
      {DXF_Z_EDIT, false, "-1e300", -1},
  };
  for (const TRead& c : read) {
    SCOPED_TRACE(std::to_string(c.Edit) + " '" + c.Text + "'");
    // No row expects -7, so finding it afterwards proves that a refused text leaves the caller's
    // variable untouched.
    int value = -7;
    EXPECT_EQ(ParseDxfOptValue(DoField(c.Edit), c.Text, c.Inches, value), c.Stored >= 0);
    EXPECT_EQ(value, c.Stored >= 0 ? c.Stored : -7);
  }
}

TEST(DxfOptValues, TheBoxesStepWithinTheRangeInTheDisplayUnit) {
  const TNumberEditParams z = DxfOptEditParams(DoField(DXF_Z_EDIT), true);
  EXPECT_EQ(z.Format, "%.04lf");
  EXPECT_DOUBLE_EQ(z.Min, 0);
  // The upper limit is 5000000 / 25400 at full precision, not cut to the four decimals of the
  // format. A rounded limit would disagree with the check made on the stored number.
  EXPECT_DOUBLE_EQ(z.Max, 196.8503937007874);
  EXPECT_DOUBLE_EQ(z.Step, 0.01);
  EXPECT_DOUBLE_EQ(z.CtrlStep, 0.1);
  const TNumberEditParams f = DxfOptEditParams(DoField(DXF_FZ_EDIT), false);
  EXPECT_EQ(f.Format, "%.02lf");
  EXPECT_DOUBLE_EQ(f.Min, 0.01);
  EXPECT_DOUBLE_EQ(f.Max, 5000);
  // The lowest feed of 10 becomes 10 / 25400, which is not zero although three decimals would show
  // it as "0.000".
  EXPECT_DOUBLE_EQ(DxfOptEditParams(DoField(DXF_F_EDIT), true).Min, 0.00039370078740157485);
  const TNumberEditParams l = DxfOptEditParams(DoField(DXF_CONNECT_EDIT), false);
  EXPECT_DOUBLE_EQ(l.Step, 0.001);
  EXPECT_DOUBLE_EQ(l.CtrlStep, 0.1);
  EXPECT_DOUBLE_EQ(DxfOptEditParams(DoField(DXF_CONNECT_EDIT), true).Step, 0.0001);
  const TNumberEditParams s = DxfOptEditParams(DoField(DXF_S_EDIT), true);
  EXPECT_EQ(s.Format, "%d");
  EXPECT_DOUBLE_EQ(s.Max, 100000);
  EXPECT_DOUBLE_EQ(s.Step, 1000);
  // Compared for equality, not by mask, so an extra option bit on this box would fail here too.
  EXPECT_EQ(s.Options, unsigned{NUMEDIT_STEP_KEYS});
}

class DxfOptEdit : public ::testing::Test {
 protected:
  // Each test starts with the DXF block at its defaults and millimetres on display. The display
  // unit is set separately because it lies outside the block that CopyDxfImport replaces.
  void SetUp() override {
    XOptions.CopyDxfImport(TOptions());
    XOptions.IsInches = 0;
  }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
};

TEST_F(DxfOptEdit, TheFormShowsTheOptionsAndOffersLayersByColourOnlyWhenAsked) {
  XOptions.IsDxfInches = 1;
  XOptions.IsDxfSort = 0;
  XOptions.DxfWpzPos = 4;
  const TDxfOptForm mm = DxfOptFormFrom(XOptions, false, true);
  // Texts in the order of the field table. The loop below runs over the form's own size, so a
  // field added to the table needs its text added here.
  const std::string edits[] = {"1.000", "2.000", "10.00", "0.30", "10000", "0.100", "3", "1"};
  for (size_t i = 0; i < mm.Edits.size(); ++i) EXPECT_EQ(mm.Edits[i], edits[i]) << i;
  EXPECT_EQ(mm.WpzPos, 4);
  EXPECT_EQ(mm.Units, DXF_UNITS_INCHES);
  EXPECT_FALSE(mm.Sort);
  EXPECT_TRUE(mm.G5);
  EXPECT_FALSE(mm.OrigXY0);
  EXPECT_TRUE(mm.LyrColor);
  // The option is still on, as the form above shows; the box is reported clear just because it is
  // not offered.
  EXPECT_FALSE(DxfOptFormFrom(XOptions, false, false).LyrColor);
  // The drawing's unit never changes the unit of the boxes.
  EXPECT_EQ(DxfOptFormFrom(XOptions, true, false).Edits[0], "0.0394");
  EXPECT_EQ(DxfOptLengthUnit(false), "mm");
  EXPECT_EQ(DxfOptLengthUnit(true), "inch");
  EXPECT_EQ(DxfOptFeedUnit(false), "mm/s");
  EXPECT_EQ(DxfOptFeedUnit(true), "inch/s");
}

TEST_F(DxfOptEdit, OkStoresTheBlockAndWritesTheConfiguration) {
  XOptions.IsInches = 1;
  XOptions.IsDxfLyrColor = 0;
  XOptions.MillScanStepMkm = 12345;
  // The form is made and later stored with the same inch flag; the texts typed below are therefore
  // inches.
  TDxfOptForm form = DxfOptFormFrom(XOptions, true, false);
  form.Edits[DoIndex(DXF_Z_EDIT)] = "0.05";
  form.Edits[DoIndex(DXF_F_EDIT)] = "0.0004";
  form.Edits[DoIndex(DXF_NDIGITS_EDIT)] = "6";
  form.WpzPos = 8;
  form.Units = DXF_UNITS_INCHES;
  form.Sort = false;
  form.OrigXY0 = true;
  // Starts at a value that is no valid result, so the check for 0 shows that a successful store
  // writes it.
  int bad = -1;
  ASSERT_EQ(StoreDxfOptForm(form, true, false, bad), TDxfOptStore::Stored);
  EXPECT_EQ(bad, 0);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(XOptions.DxfZ_Mkm, 1270);
  EXPECT_EQ(XOptions.DxfF_MkmS, 10);
  EXPECT_EQ(XOptions.DxfNDigits, 6);
  EXPECT_EQ(XOptions.DxfWpzPos, 8);
  EXPECT_EQ(XOptions.IsDxfInches, 1);
  EXPECT_EQ(XOptions.IsDxfSort, 0);
  EXPECT_EQ(XOptions.IsDxfOrigXY0, 1);
  // Not offered, the box gives its default, whatever was set before.
  EXPECT_EQ(XOptions.IsDxfLyrColor, 1);
  // Values left as shown stay exact, though their inches are rounded ("0.0787", "0.012").
  EXPECT_EQ(XOptions.DxfZff_Mkm, 2000);
  // Parsed again, "0.012" would give 304.8, so 305, and "0.0787" would give 1999. The stored 300
  // and 2000 survive because a text equal to the one shown for the current value is not read back
  // into the option.
  EXPECT_EQ(XOptions.DxfFz_MkmS, 300);
  EXPECT_EQ(XOptions.DxfConnectLmin_Mkm, 100);
  // Only the block changed.
  EXPECT_EQ(XOptions.MillScanStepMkm, 12345);
  // Read into a fresh object, so the values below can come from the file alone. The scan step
  // shows that settings outside the block are written along with it.
  TOptions read;
  ASSERT_TRUE(ReadCfgFile(DoCfgPath(), read));
  EXPECT_EQ(read.DxfZ_Mkm, 1270);
  EXPECT_EQ(read.DxfF_MkmS, 10);
  EXPECT_EQ(read.DxfWpzPos, 8);
  EXPECT_EQ(read.MillScanStepMkm, 12345);

  // Offered, the box's state is stored. The feed of 10 is shown as "0.000" and, left so,
  // stays 10; typed, "0.000" is below the range.
  form = DxfOptFormFrom(XOptions, true, true);
  EXPECT_EQ(form.Edits[DoIndex(DXF_F_EDIT)], "0.000");
  EXPECT_TRUE(form.LyrColor);
  form.LyrColor = false;
  ASSERT_EQ(StoreDxfOptForm(form, true, true, bad), TDxfOptStore::Stored);
  EXPECT_EQ(XOptions.IsDxfLyrColor, 0);
  EXPECT_EQ(XOptions.DxfF_MkmS, 10);
  int value = 0;
  // The parser knows nothing of the text first shown and refuses it. Keeping the feed of 10 is
  // therefore the work of StoreDxfOptForm.
  EXPECT_FALSE(ParseDxfOptValue(DoField(DXF_F_EDIT), "0.000", true, value));
}

TEST_F(DxfOptEdit, TheFirstWrongValueInReadingOrderIsRefusedAndNothingIsStored) {
  TDxfOptForm form = DxfOptFormFrom(XOptions, false, true);
  form.Edits[DoIndex(DXF_NDIGITSF_EDIT)] = "7";
  form.Edits[DoIndex(DXF_F_EDIT)] = "0.005";
  // A valid change, like the sorting flag below. Without such changes the comparison with the
  // saved options could not tell whether good values were stored before the bad one was found.
  form.Edits[DoIndex(DXF_Z_EDIT)] = "3";
  form.Sort = false;
  const TOptions before = XOptions;
  // The boxes were spoilt in the reverse of the reading order. The first pass stops at the feed,
  // where 0.005 is 5 and below 10; once that is corrected, the second pass reaches the digit count
  // of 7.
  for (int expected : {DXF_F_EDIT, DXF_NDIGITSF_EDIT}) {
    // One answer for the one message box of each pass, which the count of two after the loop
    // confirms.
    Ui.Answer(IDOK);
    int bad = 0;
    EXPECT_EQ(StoreDxfOptForm(form, false, true, bad), TDxfOptStore::WrongValue);
    EXPECT_EQ(bad, expected);
    form.Edits[DoIndex(expected)] = "1";
  }
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Wrong value, please correct");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  EXPECT_TRUE(XOptions == before);
  EXPECT_FALSE(std::filesystem::exists(DoCfgPath()));
}

TEST_F(DxfOptEdit, AConfigurationThatCannotBeWrittenKeepsTheNewValuesInForce) {
  // A folder standing under the configuration file's name makes the write fail, while the values
  // themselves are right.
  std::filesystem::create_directories(DoCfgPath());
  TDxfOptForm form = DxfOptFormFrom(XOptions, false, true);
  form.Edits[DoIndex(DXF_Z_EDIT)] = "3";
  Ui.Answer(IDOK);
  int bad = -1;
  EXPECT_EQ(StoreDxfOptForm(form, false, true, bad), TDxfOptStore::NotWritten);
  EXPECT_EQ(bad, 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_NE(Ui.Shown()[0].Text.find("Error writing config file"), std::string::npos);
  EXPECT_EQ(XOptions.DxfZ_Mkm, 3000);
}

TEST_F(DxfOptEdit, ResetGivesTheDefaultsAtOnceWithoutWritingThem) {
  XOptions.DxfZ_Mkm = 4000;
  XOptions.IsDxfG5 = 0;
  XOptions.DxfNDigitsF = 5;
  // Not part of the DXF block, so it must come through the reset unchanged, unlike the three
  // settings above.
  XOptions.IsInches = 1;
  Ui.Answer(IDNO);
  EXPECT_FALSE(ResetDxfOptions());
  EXPECT_EQ(XOptions.DxfZ_Mkm, 4000);
  Ui.Answer(IDYES);
  EXPECT_TRUE(ResetDxfOptions());
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Reset settings to defaults?");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  // The second button is the preselected one, so pressing Enter at once does not confirm the
  // reset.
  EXPECT_EQ(Ui.Shown()[0].Flags & MB_DEFMASK, unsigned{MB_DEFBUTTON2});
  const TOptions defaults;
  EXPECT_EQ(XOptions.DxfZ_Mkm, defaults.DxfZ_Mkm);
  EXPECT_EQ(XOptions.IsDxfG5, 1);
  EXPECT_EQ(XOptions.DxfNDigitsF, 1);
  EXPECT_EQ(XOptions.IsInches, 1);
  EXPECT_FALSE(std::filesystem::exists(DoCfgPath()));
}

}  // namespace
