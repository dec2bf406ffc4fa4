/*
 * Answers modal windows from a timer, because the code under test is blocked in the modal's own
 * event loop, which still delivers timer events. Each answerer acts once: it stops its timer,
 * notes that it ran, runs the action and closes a window left open so that the blocked call can
 * return. TModalAnswerer takes whichever modal it finds first, TWindowAnswerer waits for one
 * object name.
 */
#include "support/ui/modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

TModalAnswerer::TModalAnswerer(QMessageBox::StandardButton button)
    : TModalAnswerer([button](QWidget* modal) { ClickButton(modal, button); }) {}

TModalAnswerer::TModalAnswerer(TAction action) : Action(std::move(action)) {
  Timer.setInterval(10);
  QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
  Timer.start();
}

TWindowAnswerer::TWindowAnswerer(int id, std::function<void(QWidget*)> action)
    : Action(std::move(action)) {
  QObject::connect(&Timer, &QTimer::timeout, [this, id] {
    QPointer<QWidget> w = QApplication::activeModalWidget();
    if (!w || w->objectName() != QString::number(id)) return;
    // Stopped before the action, which may run an event loop itself and would otherwise be entered
    // again by the next tick.
    Timer.stop();
    Done = true;
    Action(w);
    if (w && w->isVisible()) {
      ADD_FAILURE() << "window " << id << " still open";
      CloseModal(w);
    }
  });
  Timer.start(10);
}

TWindowAnswerer::~TWindowAnswerer() { EXPECT_TRUE(Done) << "the window never opened"; }

TModalAnswerer::~TModalAnswerer() {
  EXPECT_TRUE(Answered) << "no modal window opened";
}

void TModalAnswerer::Poll() {
  // The action may delete the window; the QPointer then turns null and the check after it is
  // skipped.
  QPointer<QWidget> modal = QApplication::activeModalWidget();
  if (!modal) return;
  Timer.stop();
  Answered = true;
  Action(modal);
  // A modal that is visible but no longer the active one, such as one with a further modal opened
  // over it, is not counted as left open.
  if (modal && modal->isVisible() && QApplication::activeModalWidget() == modal) {
    ADD_FAILURE() << "the modal window \"" << modal->windowTitle().toStdString()
                  << "\" is still open after the answer";
    CloseModal(modal);
  }
}

void ClickButton(QWidget* modal, QMessageBox::StandardButton button) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  QAbstractButton* b = box ? box->button(button) : nullptr;
  if (!b) {
    ADD_FAILURE() << "the modal window \"" << modal->windowTitle().toStdString()
                  << "\" has no button " << button;
    // Closing here also keeps Poll from reporting the same modal a second time as still open.
    CloseModal(modal);
    return;
  }
  b->click();
}

void CloseModal(QWidget* modal) {
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
  } else {
    modal->close();
  }
}
