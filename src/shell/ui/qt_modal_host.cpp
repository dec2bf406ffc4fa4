#include "shell/ui/qt_modal_host.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "link/modal/show_work_error.h"
#include "work/monitor/work_boxes.h"
#include "work/ui/rs_error_dlg.h"

namespace {

// What the user does that would act later: keys, clicks, the wheel, and closing a window
// from its title bar. Moves and hovering say nothing once the command is over.
bool IsKeptInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    case QEvent::Close: return event.spontaneous();
    default: return false;
  }
}

bool IsUserEvent(const QEvent& event) {
  return event.isInputEvent() || (event.type() == QEvent::Close && event.spontaneous());
}

bool IsEscKey(const QEvent& event) {
  return event.type() == QEvent::KeyPress &&
         static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
}

}  // namespace

CQtModalMCmdHost::CQtModalMCmdHost() { qApp->installEventFilter(this); }

CQtModalMCmdHost::~CQtModalMCmdHost() {
  if (qApp) qApp->removeEventFilter(this);
  SetCursorShown(false);
}

void CQtModalMCmdHost::BeginWait() {
  Waiting = true;
  EscPressed = false;
  SetCursorShown(true);
}

void CQtModalMCmdHost::EndWait() {
  Waiting = false;
  EscPressed = false;
  SetCursorShown(false);
  // Posted now, the kept input reaches its windows once the caller is back in the event loop.
  for (TKeptEvent& k : Kept) {
    if (k.Receiver) QCoreApplication::postEvent(k.Receiver, k.Event.release());
  }
  Kept.clear();
}

void CQtModalMCmdHost::ShowRsErrorDlg(int remainingMs) {
  if (!RsErrorBoxUp) {
    RsErrorBoxUp = true;
    EscPressed = false;
    SetCursorShown(false);
  }
  ::ShowRsErrorDlg(remainingMs);
}

void CQtModalMCmdHost::CloseRsErrorDlg() {
  ::CloseRsErrorDlg();
  RsErrorBoxUp = false;
}

bool CQtModalMCmdHost::TakeEscape() { return std::exchange(EscPressed, false); }

void CQtModalMCmdHost::UpdateEscRemoteDlg() { ::UpdateEscRemoteDlg(); }

void CQtModalMCmdHost::Pump(uint32_t ms) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
  const int outer = PumpLoopLevel;
  PumpLoopLevel = QThread::currentThread()->loopLevel() + 1;
  loop.exec();
  PumpLoopLevel = outer;
}

void CQtModalMCmdHost::ShowWorkError(int exitCode, int hubErr, int detail) {
  ::ShowWorkError(exitCode, hubErr, detail);
}

void CQtModalMCmdHost::UpdateToolDlgs() {
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
}

void CQtModalMCmdHost::SetCursorShown(bool on) {
  if (on == CursorShown) return;
  CursorShown = on;
  ViewServices().SetWaitCursor(on);
}

bool CQtModalMCmdHost::IsForRsErrorBox(QObject* watched) const {
  if (auto* widget = qobject_cast<QWidget*>(watched))
    return qobject_cast<CDlgRsError*>(widget->window()) != nullptr;
  auto* window = qobject_cast<QWindow*>(watched);
  if (!window) return false;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() == window) return qobject_cast<CDlgRsError*>(top) != nullptr;
  }
  return false;
}

bool CQtModalMCmdHost::eventFilter(QObject* watched, QEvent* event) {
  if (!Waiting || PumpLoopLevel < 0 || QThread::currentThread()->loopLevel() != PumpLoopLevel)
    return QObject::eventFilter(watched, event);
  // No shortcut acts meanwhile: its key comes on as a key press, and that is kept or dropped
  // below.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (!IsUserEvent(*event)) return QObject::eventFilter(watched, event);
  if (RsErrorBoxUp) {
    if (IsEscKey(*event)) {
      EscPressed = true;
      return true;
    }
    // The box alone takes input: elsewhere it is lost, as a click beside a modal window is.
    return !IsForRsErrorBox(watched);
  }
  if (IsKeptInput(*event))
    Kept.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
  return true;
}
