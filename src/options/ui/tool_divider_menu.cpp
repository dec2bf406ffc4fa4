/*
 * Offers the dividers as a popup menu and writes the chosen code into the axis' four bits of the
 * caller's word, which stays untouched when the menu is dismissed.
 */
#include "options/ui/tool_divider_menu.h"

#include <QMenu>

#include "common/motion/step_dividers.h"
#include "common/ui/light_button.h"
#include "options/step_divider_choice.h"

bool ChooseToolDivider(QWidget* owner, CLightButton* button, int axis, int boardIC, int driveIC,
                       int axisSteps, int& word, int limitWord) {
  const int n = MaxDividerCode(axis, boardIC, driveIC, axisSteps, limitWord);
  const int current = GetAxisNibble(word, axis);
  QMenu menu(owner);
  menu.setObjectName("DividerMenu");
  for (int code = 0; code < N_DIVIDER_CHOICES; ++code) {
    int shown = 0;
    // DividerText reads an axis out of a whole word, so each code is put into a scratch word
    // first.
    SetAxisNibble(shown, axis, code);
    QAction* a = menu.addAction(QString::fromStdString(DividerText(axis, shown)));
    a->setData(code);
    a->setCheckable(true);
    a->setChecked(code == current);
    // With n = 3, codes 1 to 3 can be chosen; a current code outside them is still shown checked.
    a->setEnabled(code != 0 && code <= n);
  }
  QAction* chosen = menu.exec(button->mapToGlobal(button->rect().bottomRight() - QPoint(10, 10)));
  if (!chosen) return false;
  SetAxisNibble(word, axis, chosen->data().toInt());
  if (axis == AXIS_Y) SetAxisNibble(word, AXIS_A, chosen->data().toInt());
  button->SetText(QString::fromStdString(DividerText(axis, word)));
  return true;
}
