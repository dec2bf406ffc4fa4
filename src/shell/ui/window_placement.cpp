/*
 * Carries a window's show state and normal rectangle from Qt into a TWinPlacement and back. Both
 * directions convert between Qt's position and size and TRect's edges.
 */
#include "shell/ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "common/frame/screen_fit.h"

namespace {

std::vector<TRect> AvailableScreens() {
  std::vector<TRect> screens;
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect a = s->availableGeometry();
    // QRect::right() is left + width - 1, so the edges are added up instead: a screen 1920 wide at
    // 0 gets right edge 1920, not 1919.
    screens.push_back(TRect{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()});
  }
  return screens;
}

}  // namespace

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
  const TRect r = FitRectOntoScreens(placement.Normal, AvailableScreens());
  // An empty rectangle leaves the window's geometry as it is.
  if (r.right > r.left && r.bottom > r.top) {
    window.setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  // The geometry is set before this, so a maximised window has a normal rectangle to return to.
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
