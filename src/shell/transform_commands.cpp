#include "shell/transform_commands.h"

#include "shell/command_ids.h"
#include "toolpath/transform/transform_toolpath.h"

bool RunTransformCommand(int id) {
  // The angles are counter-clockwise: a quarter turn clockwise is three quarters the other way.
  switch (id) {
    case ID_TOOLPATH_ROTATE_180: RotateToolpath(180); return true;
    case ID_TOOLPATH_ROTATE_CW: RotateToolpath(270); return true;
    case ID_TOOLPATH_ROTATE_CCW: RotateToolpath(90); return true;
    default: return false;
  }
}
