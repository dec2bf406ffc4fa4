#pragma once
// COptZCtlDlg: the option page "Additional settings": the level sensor's parameters and other
// words of the controller's level-control record, on a copy of the edit copy's record that OK
// gives back. A sensor kind brings its preset; the labels of words that differ from it carry
// " *", and the hints beside some fields show the speed and times they make.

#include <QComboBox>
#include <map>

#include "common/setup/setup_state.h"
#include "options/ui/opt_page.h"

class QLabel;

class COptZCtlDlg final : public COptPage {
  Q_OBJECT
 public:
  explicit COptZCtlDlg(CDlgOptions& options);

  void accept() override;
  const TZCtlParams& Block() const { return Params; }

 private:
  void Fill(bool withCombo);
  int ReadBack();
  void OnReset();
  void OnKindChange(int item);
  void OnNZCtl();
  void OnNCtl();
  void OnNOut();
  void OnNOutSurf();
  void OnTReq();
  // The read-back for a hint: -2 while the page writes its fields itself (nothing is read).
  int HintReadBack();

  TZCtlParams Params;
  bool InKindChange = false;
  bool Suppress = false;
  std::map<int, CLstEdit*> Edits;  // by word
  std::map<int, QLabel*> Labels;   // by word; word 13 is "Sensor type:"
  std::map<int, QLabel*> Hints;    // by number
  QComboBox* Kind = nullptr;
  QLabel* Custom = nullptr;  // " changed" while the record is custom
};
