/*
 * Drives the question asked before a surface scan is dropped, with each scripted answer queued
 * ahead of the call that will ask. The loaded flag outlives a test, so TearDown clears it for the
 * next one.
 */
#include "surface/confirm_delete_scan.h"

#include <gtest/gtest.h>

#include "common/frame/ui_services.h"
#include "support/fake_main_frame.h"
#include "support/scripted_ui.h"
#include "surface/scan_grid_state.h"

namespace {

class ConfirmDeleteScan : public ::testing::Test {
 protected:
  void TearDown() override { SetSurfaceScanLoaded(false); }
  TScriptedUi Ui;
};

}  // namespace

TEST_F(ConfirmDeleteScan, AsksOnlyOverALoadedProfileAndDeletesItOnOk) {
  TFakeMainFrame frame;
  EXPECT_TRUE(ConfirmDeleteSurfaceScan());  // no profile: no question
  EXPECT_TRUE(Ui.Shown().empty());

  SetSurfaceScanLoaded(true);
  Ui.Answer(IDCANCEL);
  EXPECT_FALSE(ConfirmDeleteSurfaceScan());
  EXPECT_TRUE(IsSurfaceScanLoaded());
  // Still 0 after the cancel, so the single redraw counted further down belongs to the OK alone.
  EXPECT_EQ(frame.MainViewRedraws, 0);
  auto box = Ui.Shown().back();
  EXPECT_EQ(box.Text,
            "To continue command it's need first to delete surface scan profile.\n\nPress \"OK\" "
            "to delete scan and continue or cancel operation.");
  EXPECT_EQ(box.Caption, "Warning");
  EXPECT_EQ(box.Flags, MB_OKCANCEL | MB_DEFBUTTON2);

  Ui.Answer(IDOK);
  EXPECT_TRUE(ConfirmDeleteSurfaceScan());
  EXPECT_FALSE(IsSurfaceScanLoaded());
  EXPECT_EQ(frame.MainViewRedraws, 1);
  EXPECT_EQ(frame.RedrawCodes, std::vector<int>{REDRAW_PLAIN});
}

// No frame is created here: the deletion has to go through with no view to redraw.
TEST_F(ConfirmDeleteScan, DeletesWithoutAMainFrame) {
  SetSurfaceScanLoaded(true);
  Ui.Answer(IDOK);
  EXPECT_TRUE(ConfirmDeleteSurfaceScan());
  EXPECT_FALSE(IsSurfaceScanLoaded());
}
