/*
 * Gives the current raster layer a new step while its size on the workpiece stays: the pixel
 * counts are scaled by old step over new step, then the material takes the step. The guards and
 * the dialog come before the undo step opens, so a refusal there has nothing to roll back. Once it
 * is open, success and failure meet again at the frame update, and EndEditMode is told which of
 * them it was.
 */
#include "document/edits/image_step.h"

#include <algorithm>

#include "common/math/rounding.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "document/edits/layer_resample.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/seams/material_table_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/picture_dlg_services.h"
#include "document/undo/edit_frame.h"
#include "document/undo/undo_record.h"
#include "document/undo/undo_redo.h"

namespace {

// The new step in the material: the speeds normalised, the frequency never above the old one.
void TakeStep(TMaterial& m, int step) {
  // Read before NormSpeed, so that the cap below compares with the frequency from before the
  // change of step.
  const int oldFreq = m.F;
  m.CpStep = step;
  m.NormSpeed(XOptions);
  m.F = std::min(oldFreq, m.GetMaxFreq(&XOptions));
  m.V = FreqToFeed(m.F, m.CpStep);
}

}  // namespace

int ChangeImageStep() {
  if (!gLayers) return 0;
  TLayers& t = *gLayers;
  if (!CheckLyrsUnlocked(0, true)) return 0;
  TLayer& l = t.GetLyr(GetBaseLyr(t.CurSlot));
  if (!l.IsUsed() || !l.IsRaster() || l.IsRepeat() || !l.Img.IsMapped()) return 0;
  const int oldStep = l.Material.CpStep;
  int newStep = oldStep;
  if (PictureDlgServices().AskImageStep(oldStep, newStep) != PICTURE_DLG_OK) return 0;
  if (newStep == oldStep) return 1;
  if (newStep <= 0) return 0;
  // The divisor is positive here. A step of 40 changed to 20 gives 2, so 300 pixels become 600 and
  // both cover 12000 units.
  const double ratio = static_cast<double>(oldStep) / newStep;

  if (!BeginUndoableOp(UNDO_OP_CHANGE_STEP)) return 0;
  gUndo.SavedStep = oldStep;
  gUndo.SavedFreq = l.Material.F;
  SaveLyrUndoInfo(l);
  bool cancel = false;
  const bool ok = ResampleLayer(RoundToInt(l.Img.Width * ratio), RoundToInt(l.Img.Height * ratio),
                                l.Slot, &cancel) != 0;
  if (ok) {
    TakeStep(l.Material, newStep);
    PanelServices().SetCurMaterialIndex(1);
    CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION | REPEAT_COPY_STEP);
  } else {
    UndoRedo(false, true);
  }
  t.SetImgFrameLyrs();
  PlaceImgFrame(t.FrameLeft, t.FrameTop);
  MaterialTableServices().FindLayerMaterial(l.Slot);
  EndEditMode(ok);
  return ok ? 1 : 0;
}
