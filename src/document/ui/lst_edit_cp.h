#pragma once
// CLstEditCp: the numeric edit box for positions and sizes on the current layer's picture. With
// NUMEDIT_LAYER_STEP its step is one grid unit or one dot of the current layer
// (GetLayerEditStep), Ctrl or not; without it, or without a current layer, it steps as any
// CLstEdit.

#include "common/ui/lst_edit.h"

class CLstEditCp : public CLstEdit {
  Q_OBJECT
 public:
  using CLstEdit::CLstEdit;
  double GetStep(bool ctrl) const override;
};
