/*
 * Maps the layer command ids to the layer functions. True means that the id was recognised, not
 * that the layer was changed, since the functions' own outcome is not passed back.
 */
#include "shell/layer_commands.h"

#include "document/layer_cmds/layer_cmds.h"
#include "shell/command_ids.h"

bool RunLayerCommand(int id) {
  switch (id) {
    case ID_ADD_LAYER:
      OnAddLyr();
      return true;
    case ID_ADD_REPEAT_PASS:
      OnAddRepeatPass();
      return true;
    case ID_DUPLICATE_LAYER:
      DuplicateLyr();
      return true;
    case ID_DELETE_LAYER:
      OnDeleteLyr();
      return true;
    case ID_RENAME_LAYER:
      RenameLyr(-1);
      return true;
    case ID_LOCK_LAYER:
      ToggleLyrLock(-1);
      return true;
    case ID_SHOW_LAYERS_OVERLAP:
      OnShowLyrsOverlap();
      return true;
    default:
      return false;
  }
}
