#pragma once
// The menu bar, accelerators and toolbar of the work mode, built from the command tables of
// the core. Every command has one action, shared by its menu item, its keys and its toolbar
// button; the action carries the command id as its data. An action asks the update rule before
// it sends its command, so a disabled command never reaches its handler, whatever the state of
// the action's widgets.
//
// An accelerator goes before a menu title's mnemonic on the same key (Alt+M, Alt+F and Alt+E in
// milling): such a key runs its command, as the accelerator table says, instead of leaving
// both to Qt, which would call the key ambiguous and do neither. The keypad keys (Ctrl+Num+,
// Ctrl+Num-) are matched here too, by their keypad flag, as Qt's shortcut map misses them on
// X11; the same key off the keypad is another key and does not send the keypad's command.

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "common/config/recent_menu.h"
#include "shell/command_enabling.h"
#include "shell/command_tables.h"

class QAction;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QToolBar;

// The key of an accelerator; an empty sequence for a key the tables do not know.
QKeySequence AccelKeySequence(const TAccel& accel);

class CModeMenus final : public QObject {
  Q_OBJECT
 public:
  using TCommandHandler = std::function<void(int cmd)>;
  using TStateSource = std::function<TCmdState()>;
  using TUpdateRule = std::function<TCmdUi(int cmd, const TCmdState& s)>;

  // The frame gets the menu bar and the toolbar; onCommand receives every enabled command;
  // state reads the state the rules look at, update gives a command's enabled state and check
  // mark in it.
  CModeMenus(QMainWindow* frame, QToolBar* toolBar, TCommandHandler onCommand, TStateSource state,
             TUpdateRule update);

  // Replaces the menu bar with the menu of the resource id, as the frame shows it.
  void LoadModeMenu(int menuId, bool engraving, bool with3DPane);
  // Gives the keys of the resource id's accelerator table to their commands; every other key
  // is taken away.
  void LoadAccelerators(int id);
  // Fills the toolbar with the buttons of the resource id.
  void LoadToolbar(int id);

  // The recent documents, from the top down, in place of the File menu's placeholder item
  // (57616); the menus of later modes show them too.
  void SetRecentItems(std::vector<TRecentMenuItem> items);

  // The command's action, made on first use.
  QAction* Action(int cmd);
  // The command as its menu item, key or button sends it: nothing when it is disabled now.
  void Trigger(int cmd);
  // Brings the enabled state and check mark of every action up to date (idle time).
  void UpdateAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The command's caption in the first menu resource that has it, else its tooltip.
  QString CommandText(int cmd) const;
  void Apply(QAction* action, const TCmdState& s);
  void UpdateMenu(QMenu* menu);
  void PlaceRecentItems();
  // The accelerators whose key is also a mnemonic of the menu bar's titles, and those of the
  // keypad.
  void UpdatePriorityKeys();
  // Brings the action of the accelerator key pressed in the frame up to date.
  void UpdateKeyCommand(QObject* receiver, const QKeyEvent& key);
  // The command of a key that goes before the menu bar, 0 for any other key or window.
  int PriorityCommand(QObject* receiver, const QKeyEvent& key) const;

  QMainWindow* Frame;
  QToolBar* ToolBar;
  TCommandHandler OnCommand;
  TStateSource State;
  TUpdateRule Update;
  std::map<int, QAction*> Actions;
  // The keys (QKeyCombination::toCombined) of the accelerator table, and of the menu titles'
  // mnemonics; the first that are also in the second or are keypad keys, with their commands.
  std::map<int, int> AccelKeys;
  std::vector<int> MnemonicKeys;
  std::map<int, int> PriorityKeys;
  // The menu that holds the recent items, and their place in it.
  QPointer<QMenu> RecentMenu;
  int RecentPlace = 0;
  std::vector<TRecentMenuItem> RecentItems;
};
