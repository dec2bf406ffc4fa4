/*
 * Shows the changed-file warning with just an OK button, so there is no answer to act on and
 * loading continues.
 */
#include "document/load/layer_load.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer_pictures.h"
#include "raster/pictures/img_file.h"

void WarnImageChanged(const TImgFile& file) {
  YesNoDialog(FormatPathText(MSG_LOAD_IMAGE_CHANGED, file.Path()), STR_CAPTION_WARNING,
              MB_OK | MB_ICONWARNING);
}
