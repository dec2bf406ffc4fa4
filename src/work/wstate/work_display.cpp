/*
 * Copies the selection, the second-pass flag and the workpiece into one plain record, so that the
 * code building a work state needs no access to the views or the document.
 */
#include "work/wstate/work_display.h"

#include "document/doc/kwelt_doc.h"
#include "views/selection/selection.h"
#include "work/exec/work_exec.h"

TWorkDisplay TakeWorkDisplay() {
  TWorkDisplay d;
  const TSelection& sel = gSelection;
  d.WorkSel[0] = sel.Rect.left;
  d.WorkSel[1] = sel.Rect.top;
  d.WorkSel[2] = sel.Rect.right;
  d.WorkSel[3] = sel.Rect.bottom;
  d.WorkSel[4] = sel.Layer;
  d.WorkSel[5] = sel.IsPropLock ? 1 : 0;
  d.WorkSelLockedWH[0] = sel.LockW;
  d.WorkSelLockedWH[1] = sel.LockH;
  d.IsSecondPass = gWorkExec.IsSecondPass ? 1 : 0;
  // Without a document the workpiece is the one a new document starts with.
  const TStoneInfo stone = gDoc ? gDoc->Stone : TStoneInfo{};
  // WsEngraving reads these slots by index, so their order must change in both places together.
  d.Outline[0] = stone.Width;
  d.Outline[1] = stone.Height;
  d.Outline[2] = stone.Shape;
  d.Outline[3] = stone.ZeroKind;
  d.Outline[4] = stone.ZeroX;
  d.Outline[5] = stone.ZeroY;
  d.ContourPath = stone.ContourPath;
  return d;
}
