/*
 * Gives panels their background, numbered title and status-bar hints. Each panel filters the whole
 * application's events while it exists; a mouse move inside its own window leads to
 * ShowControlHint, which turns the widget under the point into a number and that number into the
 * hint text.
 */
#include "common/ui/tool_dlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <cstdio>
#include <string>

#include "common/config/config_file_names.h"
#include "common/frame/ready_prompt.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "common/units/unit_texts.h"

QColor ToolPanelBackground() { return QColor(255, 192, 192); }

int ControlId(const QWidget* control) {
  bool ok = false;
  const int id = control ? control->objectName().toInt(&ok) : 0;
  return ok ? id : 0;
}

CToolDlg::CToolDlg(int index, const QString& caption, QWidget* parent)
    : QWidget(parent), Index(index) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToolPanelBackground());
  setPalette(palette);
  setAutoFillBackground(true);
  setWindowTitle(caption);
  UpdateTitleCount();
  // Mouse moves over a control that does not track the mouse reach only the application's
  // filters.
  qApp->installEventFilter(this);
}

CToolDlg::~CToolDlg() { qApp->removeEventFilter(this); }

void CToolDlg::UpdateTitleCount() {
  QString title = windowTitle();
  if (title.size() <= 3) return;
  // Cutting here removes the number added by an earlier call, so numbers do not pile up: "Layers
  // (3)" is cut to "Layers" and then becomes "Layers (4)".
  const qsizetype open = title.indexOf('(');
  if (open >= 0) title.truncate(open);
  SetTitleCount(title.trimmed());
}

void CToolDlg::SetTitleCount(const QString& caption) {
  const QString title =
      caption.size() <= 3 ? caption : caption + QString(" (%1)").arg(GetRunningCfgNumber());
  if (title != windowTitle()) setWindowTitle(title);
}

void CToolDlg::ShowControlHint(const QPoint& globalPos) {
  const QWidget* control = childAt(mapFromGlobal(globalPos));
  while (control && control != this && ControlId(control) == 0) control = control->parentWidget();
  // The walk up may end at the panel itself, whose own object name must not pass for a control's
  // number.
  const int id = control && control != this ? ControlId(control) : 0;
  if (id == 0) {
    ShowReadyPrompt();
    return;
  }
  std::string hint = LoadStr(id);
  // A command's text holds its tooltip after a line break; the status bar shows one line.
  if (const size_t end = hint.find('\n'); end != std::string::npos) hint.resize(end);
  // Appended after the cut, because a unit placed behind the line break would be lost with the
  // tooltip.
  AppendUnitsToHint(id, hint);
  Ui().SetStatusText(hint);
}

void CToolDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A panel stays open whatever its controls leave of these keys.
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

bool CToolDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
    const auto* widget = static_cast<QWidget*>(watched);
    // The filter sees the moves of widgets in other windows too, and those must not change this
    // panel's hint.
    if (widget->window() == this) {
      ShowControlHint(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }
  }
  // The move is not consumed, so the watched widget still receives it.
  return QWidget::eventFilter(watched, event);
}

bool ReformatEditNumber(QLineEdit* edit) {
  double value = 0;
  // sscanf ignores what follows the number, and %g below keeps six significant digits: "12.50 mm"
  // becomes "12.5", and "1234567" becomes "1.23457e+06".
  if (std::sscanf(edit->text().toStdString().c_str(), "%lg", &value) != 1) return false;
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  edit->setText(QString::fromLatin1(text));
  return true;
}
