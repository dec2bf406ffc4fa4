/*
 * Swaps two sets of numbered child controls in a bar, hiding one set and showing the other.
 */
#include "common/ui/info_bar_controls.h"

#include <QString>
#include <QWidget>

namespace {

constexpr int kEngraveControls[] = {1027, 1953, 1029, 1030, 1044, 1952, 1346, 1961};
constexpr int kSurfaceControls[] = {2151, 1954, 1956, 1957, 2150, 1972};

template <std::size_t N>
void Show(QWidget* bar, const int (&ids)[N], bool visible) {
  // findChild searches all descendants, so a control nested in a container is reached too.
  for (int id : ids)
    if (QWidget* control = bar->findChild<QWidget*>(QString::number(id)))
      control->setVisible(visible);
}

}  // namespace

void ShowSurfBarControls(QWidget* bar, bool surface) {
  if (!bar) return;
  Show(bar, kEngraveControls, !surface);
  Show(bar, kSurfaceControls, surface);
}
