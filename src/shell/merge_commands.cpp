/*
 * Maps three menu ids to the document's layer edits; true says that the id was recognised, not
 * that any layer changed.
 */
#include "shell/merge_commands.h"

#include "document/edits/layer_align.h"
#include "document/edits/layer_merge.h"
#include "document/layers/layer_show.h"
#include "shell/command_ids.h"

bool RunMergeCommand(int id) {
  switch (id) {
    case ID_MERGE_LAYERS:
      MergeLyrs();
      return true;
    case ID_ALIGN_LAYERS:
      AlignSelectedLyrs();
      return true;
    case ID_SHOW_ALL_LAYERS:
      ShowAllLyrs();
      return true;
    default:
      return false;
  }
}
