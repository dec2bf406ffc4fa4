/*
 * Dispatches the workpiece commands to the rotation, contour saving and image placing code. A
 * known id returns true even when its command had nothing to work on, so the caller does not try
 * it elsewhere.
 */
#include "shell/workpiece_commands.h"

#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/seams/workpiece_services.h"
#include "shell/command_ids.h"
#include "trace/workpiece/rotate_stone.h"
#include "trace/workpiece/stone_panel_actions.h"
#include "trace/workpiece/workpiece_contour_save.h"

namespace {

constexpr int STR_IMAGE_ON_TOP_LEFT = 983;  // "Image has set on top left corner of workpiece"

}  // namespace

bool RunWorkpieceCommand(int id) {
  switch (id) {
    case ID_WORKPIECE_ROTATE_180: RotateStone(180); return true;
    // Positive angles turn counter-clockwise, hence -90 here.
    case ID_WORKPIECE_ROTATE_CW: RotateStone(-90); return true;
    case ID_WORKPIECE_ROTATE_CCW: RotateStone(90); return true;
    case ID_SAVE_WORKPIECE_CONTOUR:
      if (gDoc) {
        // The outline is built on first use.
        WorkpieceServices().SetStoneShape(gDoc->Stone, false);
        // Saving reads gDoc->StoneContour, so SetStoneShape has to come first; its false keeps an
        // outline that already has three points or more.
        SaveWorkpieceContour(gDoc->StoneContour, nullptr);
      }
      return true;
    case ID_IMAGE_TOP_LEFT:
      // The status text appears only when the layer check has passed and the image was placed.
      if (gLayers && CheckLyrsUnlocked(0, false)) {
        PlaceImageOnStone(0, 0);
        Ui().SetStatusText(LoadStr(STR_IMAGE_ON_TOP_LEFT));
      }
      return true;
    default: return false;
  }
}
