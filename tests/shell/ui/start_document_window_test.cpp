// A picture named when the program starts opens as File > Open opens it: the current layer
// holds it, shows it, and the Image menu offers its commands.

#include <gtest/gtest.h>

#include <QAction>

#include "common/options/options_record.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "shell/command_ids.h"
#include "shell/command_line.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/kwelt_app.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/picture_files.h"
#include "support/ui/run_loop.h"

namespace {

class StartDocumentWindow : public TFrameTest {
 protected:
  ~StartDocumentWindow() override { gSplashEnabled = true; }
};

TEST_F(StartDocumentWindow, APictureNamedAtTheStartIsTheCurrentShownLayer) {
  TOptions o;
  o.SetDefaults(0, 0);
  o.Mode = MD_ENGRAVE;
  WriteCfg("cfg122a1.kwv", o);
  const std::string picture = Home.Path + "/ring.bmp";
  ASSERT_TRUE(WritePatternPicture(picture, 64, 48));
  CKweltApp app;
  ASSERT_TRUE(app.InitInstance({"-nologo", picture}));
  CMainFrame* f = app.Frame();
  // The open is queued behind the window's show; it is done once the loop has run it.
  for (int i = 0; i < 500 && !(gLayers && gLayers->HasLayers()); ++i) RunLoop(10);
  RunLoop(50);
  ASSERT_TRUE(gLayers && gLayers->HasLayers());
  const TLayer* current = gLayers->GetLyrAt(-1);
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(current->Flags & LF_USED);
  EXPECT_TRUE(current->Flags & LF_VISIBLE);
  EXPECT_EQ(current->Img.Width, 64);
  EXPECT_EQ(current->Img.Height, 48);
  f->Menus().UpdateAll();
  for (int id : {ID_IMAGE_ROTATE_180, ID_IMAGE_ROTATE_CW, ID_IMAGE_SIZE}) {
    QAction* a = f->Menus().Action(id);
    ASSERT_NE(a, nullptr) << id;
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  }
  EXPECT_NE(f->windowTitle().toStdString().find("ring.bmp"), std::string::npos);
  gLayers->ModifiedMask = 0;
  f->close();
  app.ExitInstance(0);
}

}  // namespace
