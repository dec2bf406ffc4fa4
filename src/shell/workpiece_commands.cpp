#include "shell/workpiece_commands.h"

#include "document/doc/kwelt_doc.h"
#include "document/seams/workpiece_services.h"
#include "shell/command_ids.h"
#include "trace/workpiece/rotate_stone.h"
#include "trace/workpiece/workpiece_contour_save.h"

bool IsWorkpieceTurn(int id) {
  return id == ID_WORKPIECE_ROTATE_180 || id == ID_WORKPIECE_ROTATE_CW ||
         id == ID_WORKPIECE_ROTATE_CCW;
}

bool RunWorkpieceCommand(int id) {
  switch (id) {
    case ID_WORKPIECE_ROTATE_180: RotateStone(180); return true;
    case ID_WORKPIECE_ROTATE_CW: RotateStone(-90); return true;
    case ID_WORKPIECE_ROTATE_CCW: RotateStone(90); return true;
    case ID_SAVE_WORKPIECE_CONTOUR:
      if (gDoc) {
        // The outline is built on first use.
        WorkpieceServices().SetStoneShape(gDoc->Stone, false);
        SaveWorkpieceContour(gDoc->StoneContour, nullptr);
      }
      return true;
    default: return false;
  }
}
