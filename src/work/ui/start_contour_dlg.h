#pragma once
// The contour move dialog "Move along image contour" (423): the contour's move time and length,
// the choices of acceleration, contour type, the point that follows the contour and the layers
// it is built from, each rebuilding the contour when it changes. Forward (6) and Back (7) start
// the move when the contour has frames; Cancel (2) starts nothing.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class CDlgStartContour final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgStartContour(QWidget* parent);
  ~CDlgStartContour() override;

  // 6 Forward, 7 Back, 2 on Cancel, on closing the window or when the contour cannot be rebuilt.
  int Run();

  // Esc and closing the window are Cancel.
  void reject() override;

 private:
  void UpdateLabels();
  void UpdateText();
  void OnChoice(QPushButton* button, int id);
  void OnTimer();
  void OnMove(int answer);

  QLabel* Text = nullptr;
  QPushButton* Accel = nullptr;
  QPushButton* Type = nullptr;
  QPushButton* Tip = nullptr;
  QPushButton* Layers = nullptr;
  QPushButton* Forward = nullptr;
  // Lets the Frames panel show the contour once the dialog is visible (object name 110).
  QTimer* Timer = nullptr;
};
