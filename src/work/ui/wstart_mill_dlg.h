#pragma once
// The milling start dialog "Start milling" (447) in its three forms. For milling (and milling
// the toolpath's selected lines) it shows the workpiece zero point and the tool's position from
// it, opens the workpiece zero point dialog and checks the start position; as the start of a
// workpiece surface scan it edits, stores and resets the scan settings and writes changed probe
// offsets to the controller. It ends with 6 Start, 2 Cancel, or 1250 / 1251 for a move the
// caller makes first. While it is open the machine position it shows is fixed for the start
// check.

#include <QDialog>
#include <QString>

#include "work/frame/work_frame.h"
#include "work/wstart/mill_start_actions.h"
#include "work/wstart/mill_start_texts.h"
#include "work/wstart/scan_settings.h"

class CLstEdit;
class QCheckBox;
class QLabel;
class QPushButton;

class CDlgWStartMill final : public QDialog {
  Q_OBJECT
 public:
  CDlgWStartMill(TMillStartForm form, QWidget* parent);

  // 6, 2, 1250 or 1251.
  int Run();

  // Esc and closing the window are Cancel.
  void reject() override;

 private:
  void Build();
  void ApplyLayout();
  void ConfigureEdits();
  void UpdateTexts();
  TScanFields Fields() const;
  CLstEdit* Edit(int id) const;
  void OnWpzButton();
  void OnModeButton();
  void OnAreaButton();
  void OnLayersButton();
  void OnReset();
  void OnStart();

  TMillStartForm Form;
  TWStartMillLayout Layout;
  int ZCtlMode = 0;
  TScanProbeOfsKept Kept;
  QString PosTemplate;
  QLabel* Info = nullptr;
  QLabel* WZero = nullptr;
  QLabel* ToolPos = nullptr;
  QPushButton* ModeButton = nullptr;
  QPushButton* AreaButton = nullptr;
  QPushButton* LayersButton = nullptr;
  QCheckBox* Autofocus = nullptr;
  QCheckBox* Dir2 = nullptr;
};
