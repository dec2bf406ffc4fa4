/*
 * Runs the command as a chain in which any refusal ends it; the settings are asked for only once
 * the new document exists.
 */
#include "document/edits/gradient_cmd.h"

#include "document/doc/kwelt_doc.h"
#include "document/edits/gradient_picture.h"
#include "document/layers/layer_table.h"
#include "document/seams/picture_dlg_services.h"

void RunHalftoneGradientCmd() {
  if (!gDoc || !gLayers) return;
  const TLayer& cur = gLayers->GetLyr(gLayers->CurSlot);
  // A layer without a path or mapped picture has nothing to lose, so no question is asked.
  const bool holdsWork =
      cur.IsUsed() && (cur.IsVector() ? cur.VecPath != nullptr : cur.Img.IsMapped());
  if (holdsWork && !gDoc->SaveModified()) return;
  if (!gDoc->OnNewDocument()) return;
  if (PictureDlgServices().AskGradient() != PICTURE_DLG_OK) return;
  MakeHalftoneGradient();
}
