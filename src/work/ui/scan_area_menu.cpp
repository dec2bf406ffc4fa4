/*
 * Opens a checkable popup menu at a button and gives back the index of the item picked. Both menus
 * run through one routine and differ in their item count, text function and test for greyed items.
 */
#include "work/ui/scan_area_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "work/wstart/mill_start_texts.h"

namespace {

using TTextOf = std::string (*)(int);
using TSelectable = bool (*)(int);

// The layers menu greys nothing.
bool Always(int) { return true; }

int TrackMenu(QWidget* button, const char* name, int count, int current, TTextOf text,
              TSelectable selectable) {
  QMenu menu(button);
  menu.setObjectName(name);
  for (int item = 0; item < count; ++item) {
    QAction* action = menu.addAction(QString::fromStdString(text(item)));
    action->setData(item);
    action->setCheckable(true);
    action->setChecked(item == current);
    action->setEnabled(selectable(item));
  }
  // exec blocks until the menu closes and returns null when it is dismissed; the current index
  // then comes back unchanged.
  const QAction* picked = menu.exec(button->mapToGlobal(QPoint(3, 3)));
  return picked ? picked->data().toInt() : current;
}

}  // namespace

int TrackScanAreaMenu(QWidget* button, int current) {
  return TrackMenu(button, "ScanAreaMenu", SCAN_AREA_COUNT, current, ScanAreaText,
                   IsScanAreaSelectable);
}

int TrackScanLayersMenu(QWidget* button, int current) {
  return TrackMenu(button, "ScanLayersMenu", SCAN_LAYERS_COUNT, current, ScanLayersText, Always);
}
