#include "shell/ui/window_placement.h"

#include <QWidget>

TWinPlacement GetFramePlacement(const QWidget& window) {
  TWinPlacement p;
  if (window.isMaximized()) {
    p.ShowCmd = WIN_SHOW_MAXIMIZED;
  } else if (window.isMinimized()) {
    p.ShowCmd = WIN_SHOW_MINIMIZED;
  }
  const QRect r = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
  p.Normal = TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return p;
}

void ShowWithPlacement(QWidget& window, const TWinPlacement& placement) {
  const TRect& r = placement.Normal;
  if (r.right > r.left && r.bottom > r.top) {
    window.setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  switch (placement.ShowCmd) {
    case WIN_SHOW_MAXIMIZED:
      window.showMaximized();
      break;
    case WIN_SHOW_MINIMIZED:
      window.showMinimized();
      break;
    default:
      window.showNormal();
      break;
  }
}
