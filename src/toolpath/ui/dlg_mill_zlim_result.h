#pragma once
// "Depth dives information" (dialog 971): the outcome of a deep-dive check, the dives of each
// kind beside the colour that marks them, and the fixes to start. Its logic is
// toolpath/deep_dive_check/zlim_result.h. It ends with IDOK (Fix), IDCANCEL (Exit, Esc or its
// close box, which save the fix settings as Exit does), ZLR_SHOW or ZLR_RECALCULATE.

#include <QDialog>

#include "toolpath/deep_dive_check/zlim_result.h"

class CLstEdit;
class QCheckBox;
class QPushButton;

class CDlgMillZLimResult final : public QDialog {
 public:
  CDlgMillZLimResult(const TDiveSummary& summary, QWidget* parent);

  void reject() override;

 private:
  void ShowView();
  TZLimResultForm ReadForm() const;
  void UpdateFixButton();
  void Take(const TZLimResultStep& step);

  const TDiveSummary Summary;
  QCheckBox* NPasses = nullptr;
  QCheckBox* SlowDown = nullptr;
  CLstEdit* SlowFeed = nullptr;
  QCheckBox* FixLines = nullptr;
  QCheckBox* ShowOnOpen = nullptr;
  QPushButton* Fix = nullptr;
  QPushButton* Exit = nullptr;
};
