#pragma once
// CStoneDlgBar: the Workpiece panel (tool panel 2). It shows where the image frame sits on the
// workpiece - its width and height and its four margins to the workpiece's edges, all editable -
// and the workpiece's shape and size; it opens the "Workpiece parameters" and "Image safety
// margins..." commands of the main frame, chooses the zero-point anchor, switches the manual
// zero-point mode, confirms a pending scaling and switches the crossing check. What the
// controls do is trace/workpiece/stone_panel_actions.h; what they show, stone_panel_values.h.
//
// An edit applies its value when it loses the focus, on Enter, and at each step of its arrows
// or the wheel. While the panel writes its own values or a message shows, edits apply nothing.

#include <QString>
#include <functional>

#include "common/ui/tool_dlg.h"

class CLightButton;
class CLstEdit;
class QLabel;
class QPushButton;

// What the panel asks of the main frame.
struct TStoneBarFrame {
  std::function<void(int id)> RunCommand;  // a menu command by its id
  std::function<bool()> IsZeroPointMode;
  std::function<void()> ToggleZeroPointMode;
};

class CStoneDlgBar final : public CToolDlg {
  Q_OBJECT
 public:
  explicit CStoneDlgBar(TStoneBarFrame frame);
  ~CStoneDlgBar() override;

  void UpdateEnable() override;
  // Shows the values of the bits (STONE_SHOW_*; TOOL_REFRESH_ALL everything).
  void Refresh(int flags) override;

  // Applies edit id (other ids change nothing); nothing while the panel is busy.
  void ApplyEdit(int id);
  // The "on" colour of the "X" button from the crossings shown, while the check is on.
  void UpdateStoneBarColor();
  // A message shows over the panel: its edits apply nothing meanwhile.
  void SetBusy(bool busy) { Updating = busy; }
  // The control of the number takes the focus.
  void FocusControl(int id);

  CLstEdit* Edit(int id) const;
  CLightButton* LightButton(int id) const;
  QPushButton* Button(int id) const;

  // The anchor menu's answer: tests set it in place of the popup menu (0: none chosen).
  std::function<int()> ChooseZeroPos;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  CLstEdit* MakeEdit(int id, bool size);
  void SetEditParams();
  void ShowValues(unsigned bits);
  void SetEditText(int id, const std::string& text);
  int RunZeroPosMenu();
  void OnZeroPos();
  void OnManualZero();
  void OnCrossCheck();

  TStoneBarFrame Frame;
  bool Updating = false;
};
