#include "shell/ui/mode_menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"

namespace {

// The caption id of the command in a menu resource, 0 when the menu lacks it.
int CaptionIn(const TModeMenu& menu, int cmd) {
  for (const TMenuPopup& popup : menu) {
    for (const TMenuItem& item : popup.Items) {
      if (item.Cmd == cmd) return item.TextId;
    }
  }
  return 0;
}

Qt::Key KeyOf(int key) {
  if (key >= 'A' && key <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (key - 'A'));
  if (key >= '0' && key <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (key - '0'));
  if (key >= KEY_F1 && key < KEY_F1 + 12) return static_cast<Qt::Key>(Qt::Key_F1 + (key - KEY_F1));
  switch (key) {
    case '=':
      return Qt::Key_Equal;
    case '-':
      return Qt::Key_Minus;
    case '+':
      return Qt::Key_Plus;
    case KEY_PAGE_UP:
      return Qt::Key_PageUp;
    case KEY_PAGE_DOWN:
      return Qt::Key_PageDown;
    case KEY_DELETE:
      return Qt::Key_Delete;
    case KEY_TAB:
      return Qt::Key_Tab;
    case KEY_PAUSE:
      return Qt::Key_Pause;
    default:
      return Qt::Key_unknown;
  }
}

}  // namespace

QKeySequence AccelKeySequence(const TAccel& accel) {
  const Qt::Key key = KeyOf(accel.Key);
  if (key == Qt::Key_unknown) return {};
  Qt::KeyboardModifiers mods;
  if (accel.Modifiers & ACC_CTRL) mods |= Qt::ControlModifier;
  if (accel.Modifiers & ACC_SHIFT) mods |= Qt::ShiftModifier;
  if (accel.Modifiers & ACC_ALT) mods |= Qt::AltModifier;
  if (accel.Modifiers & ACC_KEYPAD) mods |= Qt::KeypadModifier;
  return QKeySequence(QKeyCombination(mods, key));
}

CModeMenus::CModeMenus(QMainWindow* frame, QToolBar* toolBar, TCommandHandler onCommand,
                       TStateSource state, TUpdateRule update)
    : QObject(frame),
      Frame(frame),
      ToolBar(toolBar),
      OnCommand(std::move(onCommand)),
      State(std::move(state)),
      Update(std::move(update)) {
  // Key events go to the focused child; only the application sees them all first.
  qApp->installEventFilter(this);
}

QAction* CModeMenus::Action(int cmd) {
  auto it = Actions.find(cmd);
  if (it != Actions.end()) return it->second;
  auto* action = new QAction(Frame);
  action->setData(cmd);
  action->setObjectName(QString::number(cmd));
  const QStringList prompt = LoadQStr(cmd).split('\n');
  if (!prompt.value(0).isEmpty()) action->setStatusTip(prompt.value(0));
  if (!prompt.value(1).isEmpty()) action->setToolTip(prompt.value(1));
  action->setText(CommandText(cmd));
  connect(action, &QAction::triggered, this, [this, cmd] { Trigger(cmd); });
  // Keys work wherever the focus is in the main window, also for commands the menu lacks.
  Frame->addAction(action);
  Actions.emplace(cmd, action);
  return action;
}

QString CModeMenus::CommandText(int cmd) const {
  for (int id : {RES_ENGRAVE, RES_SURF, RES_MILL}) {
    if (int text = CaptionIn(GetMenuResource(id), cmd)) return LoadQStr(text);
  }
  const QStringList prompt = LoadQStr(cmd).split('\n');
  return prompt.value(1).isEmpty() ? prompt.value(0) : prompt.value(1);
}

void CModeMenus::LoadModeMenu(int menuId, bool engraving, bool with3DPane) {
  const TModeMenu full = GetMenuResource(menuId);
  auto* bar = new QMenuBar(Frame);
  MnemonicKeys.clear();
  RecentMenu = nullptr;
  for (const TMenuPopup& popup : ::LoadModeMenu(menuId, engraving, with3DPane)) {
    QMenu* menu = bar->addMenu(LoadQStr(popup.TextId));
    const QKeySequence mnemonic = QKeySequence::mnemonic(menu->title());
    if (!mnemonic.isEmpty()) MnemonicKeys.push_back(mnemonic[0].toCombined());
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    for (const TMenuItem& item : popup.Items) {
      if (item.IsSeparator()) {
        menu->addSeparator();
        continue;
      }
      if (item.Cmd == RECENT_CMD_FIRST) {
        RecentMenu = menu;
        RecentPlace = static_cast<int>(menu->actions().size());
        continue;
      }
      QAction* action = Action(item.Cmd);
      // The caption this mode's menu gives the command.
      action->setText(LoadQStr(item.TextId));
      menu->addAction(action);
    }
  }
  // Commands this menu lacks keep the caption of the untrimmed resource, or of another mode.
  for (auto& [cmd, action] : Actions) {
    if (int text = CaptionIn(full, cmd)) action->setText(LoadQStr(text));
  }
  PlaceRecentItems();
  Frame->setMenuBar(bar);
  UpdatePriorityKeys();
}

void CModeMenus::SetRecentItems(std::vector<TRecentMenuItem> items) {
  RecentItems = std::move(items);
  PlaceRecentItems();
}

void CModeMenus::PlaceRecentItems() {
  if (!RecentMenu) return;
  for (QAction* action : RecentMenu->actions()) {
    const int cmd = action->data().toInt();
    if (cmd >= RECENT_CMD_FIRST && cmd <= RECENT_CMD_LAST) RecentMenu->removeAction(action);
  }
  QAction* before = RecentMenu->actions().value(RecentPlace, nullptr);
  const TCmdState s = State();
  for (const TRecentMenuItem& item : RecentItems) {
    QAction* action = Action(item.Id);
    // A '&' in a path is a letter of the path, not a mnemonic.
    action->setText(QString::fromStdString(item.Text).replace('&', "&&"));
    RecentMenu->insertAction(before, action);
    Apply(action, s);
    if (!item.Enabled) action->setEnabled(false);
  }
}

void CModeMenus::LoadAccelerators(int id) {
  std::map<int, QList<QKeySequence>> keys;
  AccelKeys.clear();
  for (const TAccel& accel : GetAccelTable(id)) {
    QKeySequence seq = AccelKeySequence(accel);
    if (seq.isEmpty()) continue;
    keys[accel.Cmd].append(seq);
    AccelKeys[seq[0].toCombined()] = accel.Cmd;
  }
  for (auto& [cmd, action] : Actions) {
    if (!keys.contains(cmd)) action->setShortcuts({});
  }
  for (auto& [cmd, seqs] : keys) Action(cmd)->setShortcuts(seqs);
  UpdatePriorityKeys();
}

void CModeMenus::UpdatePriorityKeys() {
  PriorityKeys.clear();
  for (int key : MnemonicKeys) {
    if (auto it = AccelKeys.find(key); it != AccelKeys.end()) PriorityKeys.insert(*it);
  }
  // On X11 Qt's shortcut map looks a keypad key up without its keypad flag, so Ctrl+Num+ finds
  // no shortcut; the keypad accelerators are matched here, by the flag the key event carries.
  for (const auto& [key, cmd] : AccelKeys) {
    if (QKeyCombination::fromCombined(key).keyboardModifiers() & Qt::KeypadModifier) {
      PriorityKeys.emplace(key, cmd);
    }
  }
}

int CModeMenus::PriorityCommand(QObject* receiver, const QKeyEvent& key) const {
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  if (!widget || widget->window() != Frame) return 0;
  const auto it = PriorityKeys.find(key.keyCombination().toCombined());
  return it == PriorityKeys.end() ? 0 : it->second;
}

void CModeMenus::UpdateKeyCommand(QObject* receiver, const QKeyEvent& key) {
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  if (!widget || widget->window() != Frame) return;
  const auto it = AccelKeys.find(key.keyCombination().toCombined());
  if (it != AccelKeys.end()) Apply(Action(it->second), State());
}

bool CModeMenus::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
  // The state may have changed since the last idle pass (a job ended while the window waited
  // for input): the key's command is asked again before the shortcut map looks at its action.
  if (type == QEvent::ShortcutOverride) UpdateKeyCommand(watched, *static_cast<QKeyEvent*>(event));
  const int cmd = PriorityCommand(watched, *static_cast<QKeyEvent*>(event));
  if (cmd == 0) return false;
  // Taking the override keeps the key from the shortcut map, where it would meet the
  // mnemonic or be missed; the key then arrives as a key press, which sends the command. A
  // disabled command's key does nothing, as any accelerator's.
  event->accept();
  if (type == QEvent::KeyPress) Trigger(cmd);
  return true;
}

void CModeMenus::LoadToolbar(int id) {
  ToolBar->clear();
  for (int cmd : GetToolbarButtons(id)) {
    if (cmd == 0) {
      ToolBar->addSeparator();
    } else {
      ToolBar->addAction(Action(cmd));
    }
  }
}

void CModeMenus::Trigger(int cmd) {
  if (!Update(cmd, State()).Enabled) return;
  OnCommand(cmd);
}

void CModeMenus::Apply(QAction* action, const TCmdState& s) {
  const TCmdUi ui = Update(action->data().toInt(), s);
  action->setEnabled(ui.Enabled);
  action->setCheckable(ui.Check >= 0);
  if (ui.Check >= 0) action->setChecked(ui.Check == 1);
}

void CModeMenus::UpdateMenu(QMenu* menu) {
  const TCmdState s = State();
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) Apply(action, s);
  }
}

void CModeMenus::UpdateAll() {
  const TCmdState s = State();
  for (auto& [cmd, action] : Actions) Apply(action, s);
}
