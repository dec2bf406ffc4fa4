// What the "Save contour and exit" dialog shows and decides, and the log line of an event.

#include "trace/icont/save_icont_dlg_logic.h"

#include <gtest/gtest.h>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "trace/icont/icont_log_line.h"
#include "trace/icont/icont_record.h"

namespace {

// String table numbers, compared through LoadStr so that the tests do not depend on the wording.
constexpr int kMsgSelfCrossing = 1198;
constexpr int kAskContourLost = 1199;

class SaveIContDlgLogic : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two options start with opposite values, so a test can tell which one was changed or
    // swapped.
    XOptions.IsSetIContAsWorkpiece = 1;
    XOptions.IsShiftToWpzLT = 0;
    gICont = std::make_unique<TICont>();
  }
  void TearDown() override { gICont.reset(); }
  void Points(const std::vector<Txy>& points) {
    gICont->Points = points;
    // Cross is worked out here; setting Points alone would leave the result of the previous
    // contour.
    UpdateIContBounds(*gICont);
  }
  TOptionsGuard Options;
};

TEST_F(SaveIContDlgLogic, OpensWithTheOptionsOfferedOrHidden) {
  Points({{0, 0}, {10000, 0}, {10000, 8000}});
  TSaveIContDlgView offered;
  offered.AsWorkpiece = true;
  offered.ShiftLT = false;
  offered.Note = kSaveIContNote;
  EXPECT_EQ(OpenSaveIContDlg(true, false), offered);

  TSaveIContDlgView closing;
  closing.ShowBoxes = false;
  closing.Note = kSaveIContNote;
  EXPECT_EQ(OpenSaveIContDlg(false, false), closing);
  // The second argument disables Yes even though this contour does not cross itself.
  EXPECT_FALSE(OpenSaveIContDlg(true, true).YesEnabled);
}

TEST_F(SaveIContDlgLogic, ASelfCrossingContourCannotBeTheBorder) {
  Points({{0, 0}, {10000, 0}, {10000, 8000}, {5000, -3000}});
  ASSERT_GE(gICont->Cross, 0);
  const TSaveIContDlgView v = OpenSaveIContDlg(true, false);
  EXPECT_EQ(v.Note, LoadStr(kMsgSelfCrossing));
  EXPECT_FALSE(v.AsWorkpiece);
  EXPECT_FALSE(v.AsWorkpieceEnabled);
  // Opening the dialog already clears the stored option, before any button is pressed.
  EXPECT_EQ(XOptions.IsSetIContAsWorkpiece, 0);
  EXPECT_TRUE(v.YesEnabled) << "it can still be saved";
}

TEST_F(SaveIContDlgLogic, YesStoresTheBoxesOnlyWhenTheyWereOffered) {
  // The first argument says the boxes were not offered, so the false and true after it are ignored
  // and the options stay 1 and 0.
  SaveIContDlgYes(false, false, true);
  EXPECT_EQ(XOptions.IsSetIContAsWorkpiece, 1);
  EXPECT_EQ(XOptions.IsShiftToWpzLT, 0);
  SaveIContDlgYes(true, false, true);
  EXPECT_EQ(XOptions.IsSetIContAsWorkpiece, 0);
  EXPECT_EQ(XOptions.IsShiftToWpzLT, 1);
}

TEST_F(SaveIContDlgLogic, NoAsksBeforeAContourOfMoreThanTwoPointsIsLost) {
  TScriptedUi ui;
  Points({{0, 0}, {10000, 0}});
  // Two points are dropped without a question, so no answer is scripted here.
  EXPECT_TRUE(SaveIContDlgNo());
  EXPECT_TRUE(ui.Shown().empty());

  Points({{0, 0}, {10000, 0}, {10000, 8000}});
  ui.Answer(IDNO);
  EXPECT_FALSE(SaveIContDlgNo()) << "the dialog stays";
  ui.Answer(IDYES);
  EXPECT_TRUE(SaveIContDlgNo());
  ASSERT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(kAskContourLost));
  EXPECT_EQ(ui.Shown()[0].Flags & MB_TYPEMASK, static_cast<unsigned>(MB_YESNO));
  // The second button of a Yes/No box is No, so pressing Enter at once keeps the contour.
  EXPECT_EQ(ui.Shown()[0].Flags & MB_DEFMASK, static_cast<unsigned>(MB_DEFBUTTON2));
}

TEST(IContLogLine, NamesTheEventAndGivesThePositionInMillimetres) {
  // The position comes from the last two arguments, in micrometres; the event's own 11 and 12 do
  // not appear. The count is padded to three places.
  EXPECT_EQ(FormatIContLogLine({C_IPT_ADD, 11, 12}, 4, 1500, -250),
            "UpdateProcessInfo_ICont(): cf = 64 (C_IPT_ADD), ni =   4, x = 1.500, x = -0.250 mm\n");
  EXPECT_EQ(FormatIContLogLine({C_IPT_CLR, 2000, 3000}, 0, 2000, 3000),
            "UpdateProcessInfo_ICont(): cf = 66 (C_IPT_CLR), ni =   0, x = 2.000, x = 3.000 mm\n");
  // An unknown code keeps its number and gets question marks for a name. They are escaped in the
  // expected text because two of them before a closing parenthesis form a trigraph.
  EXPECT_EQ(FormatIContLogLine({70, 0, 0}, 12, 0, 0),
            "UpdateProcessInfo_ICont(): "
            "cf = 70 (C_IPT_?\?\?), ni =  12, x = 0.000, x = 0.000 mm\n");
}

}  // namespace
