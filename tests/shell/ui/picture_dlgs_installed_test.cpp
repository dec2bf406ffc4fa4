/*
 * Checks that a created main frame makes PictureDlgServices answer with the Qt dialogs, and that
 * destroying the frame leaves the global services pointer null again.
 */
#include <gtest/gtest.h>

#include "document/seams/picture_dlg_services.h"
#include "document/ui/qt_picture_dlg_services.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"

namespace {

class PictureDlgsInstalled : public TFrameTest {
 protected:
  PictureDlgsInstalled() { ReadIniFile(); }
};

TEST_F(PictureDlgsInstalled, TheMainFrameAnswersWithItsDialogsWhileItExists) {
  {
    CMainFrame f;
    f.OnCreate();
    EXPECT_NE(dynamic_cast<CQtPictureDlgServices*>(&PictureDlgServices()), nullptr);
  }
  EXPECT_EQ(gPictureDlgServices, nullptr);
}

}  // namespace
