/*
 * Gives each command button its picture as its action is added, and keeps the buttons square at a
 * size derived from Side, which the image scale sets.
 */
#include "shell/ui/mode_tool_bar.h"

#include <QAction>
#include <QActionEvent>
#include <QToolButton>

#include "shell/toolbar_pictures.h"

QIcon ToolbarIcon(int cmd) {
  const TToolbarPicture picture = GetToolbarPicture(cmd);
  if (!picture.File) return {};
  QIcon ours(QStringLiteral(":/pictures/toolbar/") + QLatin1String(picture.File));
  if (!picture.ThemeName) return ours;
  // The built-in picture is the fallback when the theme lacks the name.
  return QIcon::fromTheme(QLatin1String(picture.ThemeName), ours);
}

CModeToolBar::CModeToolBar(QWidget* parent) : QToolBar(parent), Side(kToolbarPictureSide) {
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setIconSize(QSize(Side, Side));
}

int CModeToolBar::ButtonSide() const { return Side + kToolbarButtonMargin; }

void CModeToolBar::SetImageScale(int scale) {
  // Counted from the base side, not the current one, so setting scale 2 twice still gives twice
  // the base.
  Side = kToolbarPictureSide * scale;
  setIconSize(QSize(Side, Side));
  for (QAction* action : actions()) FitButton(action);
}

void CModeToolBar::actionEvent(QActionEvent* event) {
  // The base class creates the button that FitButton looks up, so it goes first.
  QToolBar::actionEvent(event);
  if (event->type() != QEvent::ActionAdded) return;
  QAction* action = event->action();
  if (action->isSeparator()) return;
  if (action->icon().isNull()) {
    action->setIcon(ToolbarIcon(action->data().toInt()));
    // The menus show captions alone, as they always have.
    action->setIconVisibleInMenu(false);
  }
  FitButton(action);
}

void CModeToolBar::FitButton(QAction* action) {
  if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
    button->setFixedSize(ButtonSide(), ButtonSide());
  }
}
