// File > Options... (Ctrl+F10) opens the options over the main window, and its "Warnings..." the
// Warnings list: OK of both gives the edited switches to the options in force and writes the
// configuration; Cancel changes nothing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <string>

#include "common/frame/ui_services.h"
#include "options/warning_switches.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/scripted_ui.h"

namespace {

void OwClick(QWidget* modal, int id) {
  auto* b = modal->findChild<QAbstractButton*>(QString::number(id));
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

// The line "key = value" of the configuration text, or "" when it has none.
std::string OwCfgLine(const std::string& text, const std::string& key) {
  const size_t pos = text.find("\n" + key + " = ");
  if (pos == std::string::npos) return "";
  return text.substr(pos + 1, text.find("\r\n", pos) - pos - 1);
}

class OptionsWindow : public TFrameTest {
 protected:
  OptionsWindow() {
    // Every switch the other way round from its default.
    TOptions o;
    o.SetDefaults(0, 0);
    for (const TWarningSwitch& s : WarningSwitches()) o.*s.Key = 1 - o.*s.Key;
    WriteCfg("cfg122a1.kwv", o);
  }
  // Opens the options with Ctrl+F10 and their Warnings list, resets it, and ends both with the
  // button.
  void ResetAndEnd(CMainFrame& f, int button) {
    AnswerModalsInTest();
    TModalAnswerer options([button](QWidget* modal) {
      EXPECT_EQ(modal->objectName(), "163");
      {
        TModalAnswerer list([button](QWidget* inner) {
          EXPECT_EQ(inner->objectName(), "409");
          OwClick(inner, 7);
          OwClick(inner, button);
        });
        OwClick(modal, 10);
      }
      OwClick(modal, button);
    });
    QTest::keyClick(&f, Qt::Key_F10, Qt::ControlModifier);
  }
  static bool ShowActive(CMainFrame& f) {
    f.show();
    f.activateWindow();
    return QTest::qWaitForWindowActive(&f);
  }
};

TEST_F(OptionsWindow, ResetThenCancelChangesNothing) {
  CMainFrame f;
  f.OnCreate();
  ASSERT_TRUE(ShowActive(f));
  const TOptions before = XOptions;
  EXPECT_EQ(XOptions.IsWarnRSensor, 1);
  const std::string cfg = ReadAll("cfg122a1.kwv");
  TScriptedUi ui;
  ui.Answer(IDYES);
  ResetAndEnd(f, IDCANCEL);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Reset settings to defaults?");
  EXPECT_EQ(XOptions, before);
  EXPECT_EQ(ReadAll("cfg122a1.kwv"), cfg);
  f.SetCloseWithoutSaving(true);
  f.close();
}

TEST_F(OptionsWindow, ResetThenOkLeavesTheSensorReportsOffAndWritesTheConfiguration) {
  CMainFrame f;
  f.OnCreate();
  ASSERT_TRUE(ShowActive(f));
  TScriptedUi ui;
  ui.Answer(IDYES);
  ResetAndEnd(f, IDOK);
  const std::string cfg = ReadAll("cfg122a1.kwv");
  for (const TWarningSwitch& s : WarningSwitches()) {
    const bool sensorReport = std::string(s.Number) == "1.1." || std::string(s.Number) == "1.2.";
    EXPECT_EQ(XOptions.*s.Key, sensorReport ? 0 : 1) << s.Number;
  }
  EXPECT_EQ(OwCfgLine(cfg, "IsWarnRSensor"), "IsWarnRSensor = 0");
  EXPECT_EQ(OwCfgLine(cfg, "IsWarnTSensor"), "IsWarnTSensor = 0");
  EXPECT_EQ(OwCfgLine(cfg, "IsShowWarnStoneOfs"), "IsShowWarnStoneOfs = 1");
  EXPECT_EQ(OwCfgLine(cfg, "IsShowWarnLaserSensorVert"), "IsShowWarnLaserSensorVert = 1");
  f.SetCloseWithoutSaving(true);
  f.close();
}

}  // namespace
