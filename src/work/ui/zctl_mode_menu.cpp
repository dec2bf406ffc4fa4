/*
 * Offers the surface-level modes in a popup menu, each item carrying its mode number as data.
 */
#include "work/ui/zctl_mode_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "work/wstart/zctl_mode.h"

int TrackZCtlModeMenu(QWidget* button, int current) {
  QMenu menu(button);
  menu.setObjectName("ZCtlModeMenu");
  for (int mode = 0; mode < ZCTL_MODE_COUNT; ++mode) {
    QAction* item = menu.addAction(QString::fromStdString(ZCtlModeText(mode)));
    item->setData(mode);
    item->setCheckable(true);
    item->setChecked(mode == current);
    // The current mode stays checked even if it cannot be selected now.
    item->setEnabled(IsZCtlModeSelectable(mode));
  }
  // exec() blocks until the menu closes.
  const QAction* picked = menu.exec(button->mapToGlobal(QPoint(3, 3)));
  return picked ? picked->data().toInt() : current;
}
