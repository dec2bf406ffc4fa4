/*
 * The layer's own step comes first; the base class is the fallback.
 */
#include "document/ui/lst_edit_cp.h"

#include "document/layers/layer_edit_step.h"

double CLstEditCp::GetStep(bool ctrl) const {
  if (Params().Options & NUMEDIT_LAYER_STEP) {
    if (const std::optional<double> step = GetLayerEditStep()) return *step;
  }
  return CLstEdit::GetStep(ctrl);
}
