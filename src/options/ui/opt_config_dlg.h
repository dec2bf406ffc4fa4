#pragma once
// "Configure the machine" (972): the machine's basic equipment chosen in one place, each
// choice a button with a popup menu. The page works on its own copy of the options' edit copy
// (TConfigPage) and writes the machine fields back on OK; a choice still owed shows a red
// "Select..." and blocks OK with 1128. "Read settings (F4)" reads the machine's setup into the
// page.

#include <QDialog>
#include <map>
#include <optional>
#include <vector>

#include "common/ui/light_button.h"
#include "options/config_page.h"
#include "options/config_page_view.h"

class CDlgOptions;
class QLabel;

// The fill of a choice still owed: translucent red.
inline constexpr QRgb kSelMarkColor = 0x60FF4040;

// A light button that paints the red fill while its text is "Select..." and no fill otherwise.
class CLightButton_SelMark final : public CLightButton {
  Q_OBJECT
 public:
  using CLightButton::CLightButton;
  void SetText(const QString& text);
  void SetTextId(int stringId);

 private:
  void SetMarkColor(bool marked);
};

class COptConfigDlg final : public QDialog {
  Q_OBJECT
 public:
  // The page over the Options dialog on its edit copy; with markModel the model is still to be
  // chosen. port: the port of the dialog's selected row, which the setup read uses.
  COptConfigDlg(CDlgOptions& options, const TOptions& edit, bool markModel, int port);

  const TConfigPage& Page() const { return PageState; }
  // Refused while a choice is owed; otherwise the machine fields go into XOptionsEdit.
  void accept() override;
  // The machine's setup into the page (button 6 and F4). True when it was read.
  bool ReadMachineSetup();

 private:
  void BuildControls();
  void FillButtons();
  std::optional<int> ChoosePopup(int button, const std::vector<TPopupItem>& items);
  // Family K refuses the choice with 1219; true when it did.
  bool RefuseOnBoardK(int button);

  void OnBoard();
  void OnModel();
  void OnPower();
  void ChooseStep(int axis);
  void ChooseDivider(int axis);
  void OnDrives();
  void OnDriveA();
  void OnLaserSensor();
  void OnLaserType();
  void OnToolSensor();
  void OnInverter();

  CDlgOptions& Options;
  TConfigPage PageState;
  int Port = -1;
  std::map<int, CLightButton_SelMark*> Buttons;
  std::map<int, QLabel*> Labels;
};
