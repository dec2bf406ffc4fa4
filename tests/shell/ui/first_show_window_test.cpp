// The first idle step of the main window: a numbered configuration that had no configuration
// file yet looks for its machines, once; a known configuration and configuration 0 do not. A
// window left minimised and a configuration's first start come up maximised, and the state file
// keeps that placement; the legend takes the field of the engraving kind; menu and title are
// made anew; the layout view the last run ended in comes back, and the next run learns whether
// this one ended in it.

#include <gtest/gtest.h>

#include <QMenuBar>

#include "common/config/config_file_names.h"
#include "common/config/ini_state.h"
#include "common/units/units.h"
#include "materials/legend/legend_state.h"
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

// The state file of the last run, as the application reads it before the window exists.
void SetLastRunScreen(const std::string& screen) {
  gIniState.Values[INI_VERSION] = GetVersionText();
  gIniState.Values[INI_SCREEN] = screen;
}

TEST_F(FirstShowWindow, AMinimisedWindowOrAFirstStartComesUpMaximisedAndThePlacementIsKept) {
  struct TCase {
    const char* Name;
    bool WithCfgFile;
    bool Minimised;
    bool Maximised;
  };
  const TCase cases[] = {
      {"a known configuration shown normally", true, false, false},
      {"a known configuration left minimised", true, true, true},
      {"the configuration's first start", false, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ChooseConfiguration({"-cfg0"});
    std::filesystem::remove(DataPath(GetCfgFileName()));
    if (c.WithCfgFile) {
      TOptions o;
      o.SetDefaults(0, 0);
      WriteCfg(GetCfgFileName(), o);
    }
    gIniState.Values[INI_WIN_PLACEMENT].clear();
    CMainFrame f;
    TScriptedUi ui;
    f.OnCreate();
    if (c.Minimised)
      f.showMinimized();
    else
      f.showNormal();
    f.OnIdleStep();
    EXPECT_EQ(f.isMaximized(), c.Maximised);
    EXPECT_FALSE(f.isMinimized());
    // The state file written before the window closes (a new zero point) has the placement.
    const std::optional<TWinPlacement> kept =
        ParseWinPlacement(gIniState.Values[INI_WIN_PLACEMENT]);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->ShowCmd, c.Maximised ? WIN_SHOW_MAXIMIZED : WIN_SHOW_NORMAL);
    CSplashWnd::HideSplash();
  }
}

TEST_F(FirstShowWindow, TheLegendTakesTheFieldOfTheEngravingKind) {
  struct TCase {
    const char* Name;
    int Laser;
    int Field;
  };
  // A laser configuration's window sets the laser's amplitude scale: the next tests get theirs
  // back, and the legend's field.
  const TAmpScale keptScale = gAmpScale;
  const int keptField = gLegend.Active;
  for (const TCase& c : {TCase{"impact", 0, LEG_AMAX}, TCase{"laser", 1, LEG_PMAX}}) {
    SCOPED_TRACE(c.Name);
    ChooseConfiguration({"-cfg0"});
    TOptions o;
    o.SetDefaults(0, 0);
    o.IsLaserEngrave = c.Laser;
    WriteCfg(GetCfgFileName(), o);
    // Another field than the kind's is active from before.
    gLegend.Active = LEG_A2;
    CMainFrame f;
    TScriptedUi ui;
    f.OnCreate();
    f.show();
    f.OnIdleStep();
    EXPECT_EQ(gLegend.Active, c.Field);
    CSplashWnd::HideSplash();
  }
  gAmpScale = keptScale;
  gLegend.Active = keptField;
}

TEST_F(FirstShowWindow, MenuAndTitleAreMadeAnew) {
  ChooseConfiguration({"-cfg0"});
  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  f.show();
  const QString title = f.windowTitle();
  ASSERT_FALSE(title.isEmpty());
  const int menus = static_cast<int>(f.menuBar()->actions().size());
  ASSERT_GT(menus, 0);
  f.setWindowTitle("stale");
  f.setMenuBar(new QMenuBar);
  f.OnIdleStep();
  EXPECT_EQ(f.windowTitle(), title);
  EXPECT_EQ(static_cast<int>(f.menuBar()->actions().size()), menus);
}

TEST_F(FirstShowWindow, TheLayoutViewTheLastRunEndedInComesBackAndTheNextRunLearnsAboutThisOne) {
  struct TCase {
    const char* Name;
    const char* Screen;
    bool LayoutView;
  };
  const TCase cases[] = {
      {"ended in the layout view", "(1,0,0,0,0),(1,1),(100,100),0,1,0", true},
      {"ended in the layer view", "(0,0,0,0,0),(1,1),(100,100),0,1,0", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ChooseConfiguration({"-cfg0"});
    SetLastRunScreen(c.Screen);
    {
      CMainFrame f;
      TScriptedUi ui;
      f.OnCreate();
      EXPECT_FALSE(f.IsLayoutView()) << "not before the window is shown";
      f.show();
      f.OnIdleStep();
      EXPECT_EQ(f.IsLayoutView(), c.LayoutView);
      // This run leaves the view the other way: the state says so.
      f.ToggleLayoutView();
      ASSERT_NE(f.IsLayoutView(), c.LayoutView);
      f.close();
    }
    EXPECT_EQ(gIniState.Values[INI_SCREEN].substr(0, 3), c.LayoutView ? "(0," : "(1,");
  }
}

}  // namespace
