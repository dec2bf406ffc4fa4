/*
 * Works on Qt widgets found by their control number and rewrites a text only when it differs. One
 * template does the comparing and setting, and its callers supply the getter and setter that suit
 * the control's class. Titles and placement are handled apart from that, and a null dialog or
 * window is accepted throughout.
 */
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

#include "common/units/unit_texts.h"

namespace {

constexpr int kKeyHintControl = 1088;

// Takes the first main window among the top-level widgets, or null when there is none.
QWidget* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w)) return w;
  return nullptr;
}

// Replaces the text read by get and written by set when it differs; true when it changed.
template <class T, class Get, class Set>
bool ReplaceIfChanged(T* control, const QString& text, Get get, Set set) {
  if ((control->*get)() == text) return false;
  (control->*set)(text);
  return true;
}

}  // namespace

QString LoadQStr(int id) { return QString::fromStdString(LoadStr(id)); }

bool SetDlgItemTextIfChanged(QWidget* dialog, int controlId, const QString& text) {
  // The search by object name covers the whole tree below the dialog. When nothing is found, each
  // cast below gives null and the function ends in false.
  QWidget* control = dialog ? dialog->findChild<QWidget*>(QString::number(controlId)) : nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    return ReplaceIfChanged(edit, text, &QLineEdit::text, &QLineEdit::setText);
  if (auto* label = qobject_cast<QLabel*>(control))
    return ReplaceIfChanged(label, text, &QLabel::text, &QLabel::setText);
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    return ReplaceIfChanged(button, text, &QAbstractButton::text, &QAbstractButton::setText);
  if (auto* group = qobject_cast<QGroupBox*>(control))
    return ReplaceIfChanged(group, text, &QGroupBox::title, &QGroupBox::setTitle);
  return false;
}

bool SetKeyHintTextIfChanged(QWidget* dialog, const std::string& text) {
  return SetDlgItemTextIfChanged(dialog, kKeyHintControl, QString::fromStdString(text));
}

// Each call appends again, so call it once after the plain title is set.
void AppendUnitsToTitle(QWidget* window) {
  if (!window) return;
  window->setWindowTitle(window->windowTitle() + QStringLiteral(", ") +
                         QString::fromStdString(LengthUnitText()));
}

void PlaceDialogOnFrame(QWidget* dialog, QWidget* window) {
  if (!dialog) return;
  if (!window) window = MainWindow();
  if (!window) return;
  const QRect over = window->frameGeometry();
  const QRect own = dialog->frameGeometry();
  // Half the difference in size is the offset: over a window at left 100 and 800 wide, a dialog
  // 300 wide goes to 100 + 250 = 350. A dialog larger than the window gets a negative offset and
  // sticks out evenly on both sides.
  dialog->move(over.left() + (over.width() - own.width()) / 2,
               over.top() + (over.height() - own.height()) / 2);
  dialog->update();
}
