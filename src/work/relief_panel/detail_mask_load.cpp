/*
 * Lets the user pick a BMP and lays it on the open relief as its detail mask. The dialog, the file
 * and the picture's size are checked in turn, and each failure returns before the relief is handed
 * to ApplyDetailMaskPicture.
 */
#include "work/relief_panel/detail_mask_load.h"

#include <memory>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/seams/view_services.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_detail_mask.h"

namespace {

constexpr int kBmpFilterText = 140;
constexpr int kSizeDiffersText = 168;
constexpr int kViewRenderPicture = 4;

}  // namespace

bool LoadDetailMaskBmp() {
  if (!gRelief.IsOpen()) return false;
  TFileDialogRequest req;
  req.Filter = LoadStr(kBmpFilterText);
  req.DefaultExt = "bmp";
  if (!Ui().FileDialog(req)) return false;
  std::unique_ptr<TImgFile> file = TImgFile::Open(req.FileName, false);
  TImgBuf picture;
  if (!file || !picture.AttachFile(file)) return false;
  // Nothing is scaled here, so both sides must match: a relief of 400 columns and 300 rows refuses
  // a 300 x 400 picture.
  if (picture.Width != gRelief.Columns || picture.Height != gRelief.Rows) {
    ErrorWinId(kSizeDiffersText, STR_CAPTION_ERROR);
    return false;
  }
  if (!ApplyDetailMaskPicture(gRelief, picture)) return false;
  // The views are refreshed only once the mask has been applied.
  ViewServices().UpdateView(kViewRenderPicture);
  if (gMainFrame) gMainFrame->Redraw3DView(false);
  return true;
}
