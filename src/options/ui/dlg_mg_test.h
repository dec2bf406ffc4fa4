#pragma once
// The magnet test window (267): starts and stops the magnet test of the options' CurMgTest,
// shows the probe status and the measured values every 100 ms, and for the oscillation test
// draws the running chart of its magnitude with the highest value reached, so that the
// magnet's knob can be turned until that value is as high as possible.

#include <QDialog>
#include <QTimer>
#include <memory>

#include "options/mgtest/mg_test_texts.h"

class CMgChartView;
class QLabel;
class QPushButton;
class TMgLabelStatus;

enum : int {
  IDD_MG_TEST = 267,
  IDC_MG_START = 8,
  IDC_MG_STOP = 9,
  IDC_MG_RESET = 7,
  IDC_MG_EXIT = 2,
  IDC_MG_STATUS = 1371,
  IDC_MG_TCNT = 1082,
  IDC_MG_RS = 1071,
  IDC_MG_AM = 1074,
  IDC_MG_A0 = 1077,
  IDC_MG_D = 1080,
};
inline constexpr int MG_TIMER_MS = 100;

class CDlgMgTest final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgMgTest(QWidget* parent);
  ~CDlgMgTest() override;

  void OnStart();
  void OnStop();
  void OnReset();
  // Timer 105's tick.
  void OnTimer();

  bool IsRunning() const { return Running; }
  const QTimer& Timer105() const { return Timer; }

 protected:
  void done(int result) override;

 private:
  void ApplyTest();
  void UpdateButtons();
  void UpdateReadouts();
  // The window's end: the maximised state kept, a running test stopped, the engine's data
  // dropped.
  void Finish();

  QTimer Timer;
  bool Running = false;
  bool Finished = false;
  int RsErrors = 0;
  CMgChartView* Chart = nullptr;
  QLabel* Status = nullptr;
  QPushButton* Start = nullptr;
  QPushButton* Stop = nullptr;
  QPushButton* Reset = nullptr;
  std::unique_ptr<TMgLabelStatus> StatusSink;
};

// Service > "Magnet test...": the window over parent, the Remote panel closed around it;
// nothing in laser engraving.
void RunMagnetTest(QWidget* parent);
