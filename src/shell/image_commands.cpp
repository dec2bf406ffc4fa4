/*
 * Maps the image command ids to the functions that carry them out, supplying the fixed arguments
 * for each. The result tells the caller only whether the id belongs here, so a cancelled or failed
 * command still returns true and is not offered elsewhere as unknown.
 */
#include "shell/image_commands.h"

#include "document/edits/crop_selection.h"
#include "document/edits/crop_to_workpiece.h"
#include "document/edits/gradient_cmd.h"
#include "document/edits/image_step.h"
#include "document/edits/image_transforms.h"
#include "document/edits/pending_transform.h"
#include "shell/command_ids.h"
#include "trace/workpiece/vec_outline.h"
#include "views/render/screen_view_save.h"

bool RunImageCommand(int id) {
  // Receives the crop's cancel flag; it does not affect the return value.
  bool cancel = false;
  switch (id) {
    case ID_IMAGE_ROTATE_180:
      RotateImage(180);
      return true;
    case ID_IMAGE_ROTATE_CW:
      // Turns are given in degrees, clockwise positive, so the counterclockwise command passes
      // -90.
      RotateImage(90);
      return true;
    case ID_IMAGE_ROTATE_CCW:
      RotateImage(-90);
      return true;
    case ID_IMAGE_FLIP_HORZ:
      // The argument selects the axis: false for the horizontal flip, true for the vertical one.
      FlipImage(false);
      return true;
    case ID_IMAGE_FLIP_VERT:
      FlipImage(true);
      return true;
    case ID_CROP_SELECTION:
      CropSelection(&cancel);
      return true;
    case ID_CROP_TO_WORKPIECE:
      CropToWorkpiece();
      return true;
    case ID_IMAGE_SIZE:
      ApplyPendingTransform(true, 0);
      return true;
    case ID_CHANGE_IMAGE_STEP:
      ChangeImageStep();
      return true;
    case ID_MAKE_HALFTONE_GRADIENT:
      RunHalftoneGradientCmd();
      return true;
    case ID_CREATE_VECTOR_OUTLINE: {
      int esc = 0;
      CreateVecOutline(-1, &esc);
      return true;
    }
    case ID_SAVE_SCREEN_VIEW:
      SaveScreenView();
      return true;
    default:
      return false;
  }
}
