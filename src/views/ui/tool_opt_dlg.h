#pragma once
// "Tool settings" (dialog 979): the tool body the milling pane draws at the current position
// and its brightness, edited on a copy of the options. Only the fields the tool type uses are
// enabled; the cutter length follows the typed values. OK refuses a bad number (838) or a tip
// as wide as the tool (1231) and keeps the dialog open.

#include <QDialog>

#include "common/options/options_record.h"

class CLstEdit;
class QComboBox;
class QLabel;

constexpr int TOOL_OPT_DLG_ID = 979;
constexpr int TOOL_OPT_TYPE = 2050;
constexpr int TOOL_OPT_D = 1637;
constexpr int TOOL_OPT_R = 1640;
constexpr int TOOL_OPT_RTIP = 1646;
constexpr int TOOL_OPT_HCYL = 1642;
constexpr int TOOL_OPT_HSHANK = 1643;
constexpr int TOOL_OPT_PHI = 1639;
constexpr int TOOL_OPT_BRIGHTNESS = 1645;
constexpr int TOOL_OPT_CUTTER_LENGTH = 2117;
constexpr int TOOL_OPT_RESET = 7;

class CDlgToolOpt final : public QDialog {
 public:
  CDlgToolOpt(QWidget* parent, bool engraving);
  // The copy with what OK took.
  const TOptions& Options() const { return Edited; }

  void accept() override;

 private:
  void UpdateControls();
  void ShowCutterLength(bool blank);
  bool ReadLength(CLstEdit* edit, int& value, bool withMessage);
  void OnEditChange();
  void OnTypeChange(int index);
  void OnReset();
  int ComboType() const;

  TOptions Edited;
  bool Engraving = false;
  bool Updating = false;
  QComboBox* Type = nullptr;
  CLstEdit* D = nullptr;
  CLstEdit* R = nullptr;
  CLstEdit* RTip = nullptr;
  CLstEdit* HCyl = nullptr;
  CLstEdit* HShank = nullptr;
  CLstEdit* Phi = nullptr;
  CLstEdit* Brightness = nullptr;
  QLabel* CutterLength = nullptr;
};
