// The keys of the accelerator tables as the user presses them: a keypad key reaches its command
// once, and the same key off the keypad only does what the table gives that key.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <set>
#include <vector>

#include "shell/command_tables.h"
#include "shell/ui/mode_menu_bar.h"

namespace {

class ModeMenuKeys : public ::testing::Test {
 protected:
  ModeMenuKeys() {
    Window.addToolBar(Bar);
    Window.setCentralWidget(Edit);
    Window.show();
    Window.activateWindow();
    Edit->setFocus();
  }

  // The command the table gives the modifiers and key, 0 when it has none.
  static int TableCommand(int tableId, int modifiers, int key) {
    for (const TAccel& a : GetAccelTable(tableId)) {
      if (a.Modifiers == modifiers && a.Key == key) return a.Cmd;
    }
    return 0;
  }

  // The commands sent while the key is pressed in the window's edit box.
  std::vector<int> Press(Qt::Key key, Qt::KeyboardModifiers mods) {
    Sent.clear();
    QTest::keyClick(Edit, key, mods);
    return Sent;
  }

  QMainWindow Window;
  QToolBar* Bar = new QToolBar(&Window);
  QLineEdit* Edit = new QLineEdit(&Window);
  std::vector<int> Sent;
  std::set<int> Disabled;
  CModeMenus Menus{&Window, Bar, [this](int cmd) { Sent.push_back(cmd); },
                   [] { return TCmdState{}; },
                   [this](int cmd, const TCmdState&) { return TCmdUi{!Disabled.contains(cmd), -1}; }};
};

TEST_F(ModeMenuKeys, AKeypadKeyReachesItsCommandOnceAndTheSameKeyOffTheKeypadOnlyItsOwn) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  const Qt::KeyboardModifiers keypad = Qt::KeypadModifier | Qt::ControlModifier;
  for (int table : {RES_ENGRAVE, RES_SURF, RES_MILL}) {
    Menus.LoadAccelerators(table);
    int keypadKeys = 0;
    for (const TAccel& a : GetAccelTable(table)) {
      if (!(a.Modifiers & ACC_KEYPAD)) continue;
      ++keypadKeys;
      ASSERT_EQ(a.Modifiers, ACC_CTRL | ACC_KEYPAD) << table;
      const Qt::Key key = a.Key == '+' ? Qt::Key_Plus : Qt::Key_Minus;
      EXPECT_EQ(Press(key, keypad), std::vector<int>{a.Cmd}) << table << " " << a.Cmd;
      // Off the keypad Ctrl++ is no key of the tables, Ctrl+- their own one.
      const int plain = TableCommand(table, ACC_CTRL, a.Key);
      EXPECT_EQ(Press(key, Qt::ControlModifier), plain ? std::vector<int>{plain} : std::vector<int>{})
          << table << " " << a.Cmd;
      // A disabled command's key does nothing, as any accelerator's.
      Disabled = {a.Cmd};
      EXPECT_TRUE(Press(key, keypad).empty()) << table << " " << a.Cmd;
      Disabled.clear();
    }
    EXPECT_EQ(keypadKeys, 2) << table;
  }
  // A table without keypad keys leaves none behind.
  Menus.LoadAccelerators(0);
  EXPECT_TRUE(Press(Qt::Key_Plus, keypad).empty());
}

}  // namespace

namespace {

TEST_F(ModeMenuKeys, AKeyAsksItsCommandAgainWhenTheStateChangedSinceTheLastIdlePass) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  Menus.LoadAccelerators(RES_MILL);
  const int open = TableCommand(RES_MILL, ACC_CTRL, 'O');
  ASSERT_NE(open, 0);
  // The last idle pass saw a job running, which disables Open.
  Disabled = {open};
  Menus.UpdateAll();
  // The job ended; no idle pass ran before the key.
  Disabled.clear();
  EXPECT_EQ(Press(Qt::Key_O, Qt::ControlModifier), std::vector<int>{open});
  // And the other way round: a command disabled since is not sent.
  Menus.UpdateAll();
  Disabled = {open};
  EXPECT_TRUE(Press(Qt::Key_O, Qt::ControlModifier).empty());
}

}  // namespace
