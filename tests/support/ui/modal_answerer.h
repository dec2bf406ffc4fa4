#pragma once
// Answers the next modal window that the code under test opens, for the lifetime of the
// object: a timer looks for it every 10 ms and clicks the wanted button or runs the given
// action. A missing button, or a modal still open after the action, fails the test and the
// modal is closed all the same, so the test fails instead of hanging. A modal that never
// opens fails the test when the answerer goes.

#include <QMessageBox>
#include <QTimer>
#include <functional>

class QWidget;

class TModalAnswerer {
 public:
  using TAction = std::function<void(QWidget* modal)>;

  explicit TModalAnswerer(QMessageBox::StandardButton button);
  explicit TModalAnswerer(TAction action);
  ~TModalAnswerer();
  TModalAnswerer(const TModalAnswerer&) = delete;
  TModalAnswerer& operator=(const TModalAnswerer&) = delete;

 private:
  void Poll();

  TAction Action;
  QTimer Timer;
  bool Answered = false;
};

// Answers the window numbered id (its object name) once it is the active modal window, however
// many other modals open and close before it: for a window that another modal opens. A window
// still open after the action fails the test and is closed; one that never opens fails the test
// when the answerer goes.
class TWindowAnswerer {
 public:
  TWindowAnswerer(int id, std::function<void(QWidget* modal)> action);
  ~TWindowAnswerer();
  TWindowAnswerer(const TWindowAnswerer&) = delete;
  TWindowAnswerer& operator=(const TWindowAnswerer&) = delete;
  bool Done = false;

 private:
  std::function<void(QWidget*)> Action;
  QTimer Timer;
};

// Clicks the button of a message box; fails the test and closes the modal when it has none.
void ClickButton(QWidget* modal, QMessageBox::StandardButton button);
// Closes a modal without an answer: a dialog is rejected, any other window closed.
void CloseModal(QWidget* modal);
