/*
 * Maps a command id to its dialog, runs it modally, and applies the dialog's values to the
 * toolpath only when it was accepted. The result tells whether the id was known here, not whether
 * anything changed.
 */
#include "shell/ui/placement_commands.h"

#include <QDialog>

#include "shell/command_ids.h"
#include "toolpath/placement/mill_resize.h"
#include "toolpath/placement/wpz_placement.h"
#include "toolpath/transform/transform_toolpath.h"
#include "toolpath/ui/dlg_mill_resize.h"
#include "toolpath/ui/dlg_mill_rot_angle.h"
#include "toolpath/ui/dlg_wpz_pos.h"

bool RunPlacementCommand(int id, QWidget* parent) {
  switch (id) {
    case ID_CHANGE_WORKPIECE_ZERO: {
      CDlgWpzPos dlg(parent);
      if (dlg.exec() == QDialog::Accepted) ChangeToolpathWpz(dlg.Anchor, dlg.OffsetX, dlg.OffsetY);
      return true;
    }
    case ID_TOOLPATH_ROTATE_ANGLE: {
      CDlgMillRotAngle dlg(parent);
      if (dlg.exec() == QDialog::Accepted) RotateToolpath(dlg.Angle);
      return true;
    }
    case ID_TOOLPATH_CHANGE_SIZE: {
      double width = 0, height = 0;
      // Without bounds there is no size to offer, but the command still counts as handled.
      if (!MillResizeBounds(width, height)) return true;
      CDlgMillResize dlg(width, height, parent);
      if (dlg.exec() == QDialog::Accepted)
        ResizeToolpathTo(dlg.Width(), dlg.Height(), width, height);
      return true;
    }
    default: return false;
  }
}
