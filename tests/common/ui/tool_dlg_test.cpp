/*
 * Shows a small CToolDlg panel and checks what the base class does for it: the configuration
 * number in the title, the panel colour, the status bar hint for the control under the mouse, and
 * staying open on Enter and Escape. The panel's controls are named by number, and ControlId turns
 * such a name back into the id. Tests of ReformatEditNumber and ControlId on plain widgets close
 * the file.
 */
#include "common/ui/tool_dlg.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/config/config_file_names.h"
#include "common/options/options_record.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"

namespace {

// A panel with a button, a length edit inside a group box, a label without a number and an
// empty spot at the bottom right.
class TSmallPanel final : public CToolDlg {
 public:
  explicit TSmallPanel(const QString& caption = "Layers") : CToolDlg(7, caption) {
    resize(300, 200);
    Add = new CLightButton(this);
    // The object name is what links a control to its hint; the label further down gets none on
    // purpose.
    Add->setObjectName("1872");
    Add->SetText("Add");
    Add->setGeometry(10, 10, 60, 24);
    auto* group = new QGroupBox(this);
    group->setGeometry(10, 40, 150, 60);
    Edit = new CLstEdit(group);
    Edit->setObjectName("1062");
    Edit->setGeometry(10, 20, 80, 24);
    Label = new QLabel("Step:", this);
    Label->setGeometry(10, 110, 60, 20);
  }
  void UpdateEnable() override {}
  void Refresh(int flags) override {
    // Retitling is tied to this flag, so a refresh with other flags leaves the title as it is.
    if (flags & TOOL_REFRESH_TITLE) UpdateTitleCount();
  }
  CLightButton* Add;
  CLstEdit* Edit;
  QLabel* Label;
};

class ToolDlg : public ::testing::Test {
 protected:
  // The chosen configuration outlives a test, so it is reset here; otherwise the next one would
  // start with another number in its titles.
  ~ToolDlg() override { ResetCfgFileName(); }
  TOptionsGuard Options;
};

}  // namespace

TEST_F(ToolDlg, TheTitleCarriesTheRunningConfiguration) {
  struct TCase {
    // Blanks around the caption are dropped before the number is added, and configuration 0 is
    // shown like any other. The captions "Abc" and "" stay without a number although a
    // configuration is chosen.
    const char* Switch;  // null: the first configuration
    const char* Caption;
    const char* Title;
  } cases[] = {
      {nullptr, "Layers", "Layers (1)"},
      {"-cfg3", "Layers", "Layers (3)"},
      {"-cfg12", "  Work region  ", "Work region (12)"},
      {"-cfg0", "Frames", "Frames (0)"},
      {"-cfg3", "Abc", "Abc"},
      {"-cfg3", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    // Drops the choice of the case before, so a null switch really means the first configuration.
    ResetCfgFileName();
    if (c.Switch) ChooseConfiguration({c.Switch});
    // The panel is built after the choice, because the title is already expected to be complete
    // when the constructor is done.
    TSmallPanel panel(c.Caption);
    EXPECT_EQ(panel.windowTitle().toStdString(), c.Title);
  }
}

TEST_F(ToolDlg, TheTitleIsRetitledForAnotherConfiguration) {
  TSmallPanel panel;
  EXPECT_EQ(panel.windowTitle(), "Layers (1)");
  ChooseConfiguration({"-cfg3"});
  panel.Refresh(TOOL_REFRESH_TITLE);
  EXPECT_EQ(panel.windowTitle(), "Layers (3)");
  // Whatever stands after the first '(' goes.
  panel.setWindowTitle("Layers (x) (y)");
  panel.UpdateTitleCount();
  EXPECT_EQ(panel.windowTitle(), "Layers (3)");
}

TEST_F(ToolDlg, EveryPanelHasThePanelBackground) {
  TSmallPanel panel;
  EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(255, 192, 192));
  EXPECT_TRUE(panel.autoFillBackground());
  // The light buttons on it see it.
  EXPECT_EQ(panel.Add->Look().Background, ToolPanelBackground());
}

TEST_F(ToolDlg, TheStatusBarShowsTheHintOfTheControlUnderTheMouse) {
  TSmallPanel panel;
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  struct TCase {
    const char* Name;
    // The edit starts at (10, 40) + (10, 20) = (20, 60) in the panel, so (40, 70) hits it through
    // the group box, while (150, 45) hits only the box.
    QPoint At;  // in the panel
    bool Inches;
    const char* Hint;
  } cases[] = {
      {"a button", {30, 20}, false, "Add layer"},
      {"an edit in a group box, in mm", {40, 70}, false, "Left edge for work region and image, mm"},
      {"an edit in a group box, in inches",
       {40, 70},
       true,
       "Left edge for work region and image, inch"},
      {"the group box itself", {150, 45}, false, "Ready"},
      {"a label without a number", {20, 115}, false, "Ready"},
      {"an empty spot", {250, 180}, false, "Ready"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Set while the panel is already open: the unit in the hint has to follow the option at the
    // time of showing.
    XOptions.IsInches = c.Inches;
    TScriptedUi ui;
    panel.ShowControlHint(panel.mapToGlobal(c.At));
    EXPECT_EQ(ui.StatusText(), c.Hint);
  }
  // A disabled control has its hint too, and the mouse itself brings it.
  panel.Add->setEnabled(false);
  TScriptedUi ui;
  // The empty spot comes first, so the hint expected below must be brought by the second move.
  QTest::mouseMove(&panel, QPoint(250, 180));
  EXPECT_EQ(ui.StatusText(), "Ready");
  QTest::mouseMove(panel.Add, QPoint(5, 5));
  EXPECT_EQ(ui.StatusText(), "Add layer");
}

TEST_F(ToolDlg, EnterAndEscapeNeverCloseAPanel) {
  TSmallPanel panel;
  panel.show();
  panel.activateWindow();
  // Keyboard focus needs an active window, so the test waits for it before it focuses the edit.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
  panel.Edit->setFocus();
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
    // Each key is sent to the focused edit and then straight to the panel, since a key the edit
    // ignores travels on to its parents.
    QTest::keyClick(panel.Edit, key);
    QTest::keyClick(&panel, key);
    EXPECT_TRUE(panel.isVisible()) << key;
  }
}

TEST(ReformatEditNumber, WritesANumberBackInItsShortestForm) {
  // Reading stops at the first character that doesn't belong to the number, so "-0.25mm" loses its
  // unit. Six significant digits are written, so 1234567 becomes 1.23457e+06 and loses precision.
  // Text that doesn't start with a number is left as it was and gives false.
  struct TCase {
    const char* Text;
    bool Number;
    const char* After;
  } cases[] = {
      {"1.500", true, "1.5"},   {" 2e3", true, "2000"}, {"-0.25mm", true, "-0.25"},
      {"abc", false, "abc"},    {"", false, ""},        {"1234567", true, "1.23457e+06"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    QLineEdit edit(c.Text);
    EXPECT_EQ(ReformatEditNumber(&edit), c.Number);
    EXPECT_EQ(edit.text().toStdString(), c.After);
  }
}

TEST(ControlId, IsTheNumberTheControlIsNamedBy) {
  QWidget w;
  // 0 stands for no id: an unnamed widget, a name that isn't a number and a null pointer all give
  // it.
  EXPECT_EQ(ControlId(&w), 0);
  w.setObjectName("1872");
  EXPECT_EQ(ControlId(&w), 1872);
  w.setObjectName("edit");
  EXPECT_EQ(ControlId(&w), 0);
  EXPECT_EQ(ControlId(nullptr), 0);
}
