#pragma once
// The edge scan's window: its parameter dialog over the main window.

#include "work/scan/escan_window.h"

class QWidget;

class CQtEScanWindow final : public IEScanWindow {
 public:
  explicit CQtEScanWindow(QWidget* frame) : Frame(frame) {}
  bool RunEScanParamDlg(TEScanValues& values) override;

 private:
  QWidget* Frame;
};
