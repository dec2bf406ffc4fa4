#pragma once
// "Deep dive check parameters" (dialog 970): the depth limit and the dive kinds the check looks
// for, on the options record it is given. Its logic is toolpath/deep_dive_check/zlim_edit.h: OK
// refuses a wrong depth (838, the focus back on the depth) and a form without a kind (1099),
// and otherwise stores into the record; Reset fills the defaults in after its question.

#include <QDialog>

#include "toolpath/deep_dive_check/zlim_edit.h"

class CLstEdit;
class QCheckBox;

class CDlgMillZLim final : public QDialog {
 public:
  CDlgMillZLim(TOptions& edited, QWidget* parent);

  void accept() override;

 private:
  void FillControls();
  TZLimForm ReadForm() const;
  void OnReset();

  TOptions& Edited;
  const bool Inches;
  CLstEdit* Depth = nullptr;
  QCheckBox* ShowDy = nullptr;
  QCheckBox* ShowXLine = nullptr;
  QCheckBox* ShowBreak = nullptr;
};
