// The first idle step of the main window: a numbered configuration that had no configuration
// file yet looks for its machines, once; a known configuration and configuration 0 do not.

#include <gtest/gtest.h>

#include "common/config/config_file_names.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/splash_wnd.h"
#include "support/scripted_ui.h"

namespace {

using FirstShowWindow = TFrameTest;

TEST_F(FirstShowWindow, OnlyAFreshNumberedConfigurationSearchesForMachinesAtTheFirstIdleStep) {
  struct TCase {
    const char* Name;
    const char* Switch;
    bool WithCfgFile;
    int Searches;
  };
  const TCase cases[] = {
      {"configuration 1 met for the first time", "-cfg1", false, 1},
      {"configuration 1 known", "-cfg1", true, 0},
      {"configuration 0 met for the first time", "-cfg0", false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ChooseConfiguration({c.Switch});
    std::filesystem::remove(DataPath(GetCfgFileName()));
    if (c.WithCfgFile) {
      TOptions o;
      o.SetDefaults(0, 0);
      WriteCfg(GetCfgFileName(), o);
    }
    MachineSearches = 0;
    {
      CMainFrame f;
      TScriptedUi ui;
      f.OnCreate();
      f.show();
      f.OnIdleStep();
      f.OnIdleStep();
      EXPECT_EQ(MachineSearches, c.Searches);
      EXPECT_TRUE(f.isVisible()) << "Cancel leaves the program running";
      EXPECT_TRUE(ui.Shown().empty());
      // The known configuration's splash goes with its window.
      CSplashWnd::HideSplash();
    }
  }
}

}  // namespace
