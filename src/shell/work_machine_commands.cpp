/*
 * Maps a command id to one machine function or one option switch and reports whether the id was
 * known. True says only that the command was dispatched, not that the machine action succeeded.
 */
#include "shell/work_machine_commands.h"

#include "common/options/options_record.h"
#include "shell/command_ids.h"
#include "shell/machine_commands.h"

namespace {

// Any non-zero value counts as on and becomes 0.
void Flip(int& value) { value = value ? 0 : 1; }

}  // namespace

bool RunWorkMachineCommand(int id) {
  switch (id) {
    case ID_MOVE_TO_MACHINE_REFERENCE: MoveToMachineReference(); return true;
    case ID_HOLD_DRIVES:
    case ID_ENGRAVE_VERTICAL: HoldDrives(); return true;
    case ID_SET_TOOL_HEIGHT: SetToolHeight(); return true;
    case ID_MACHINE_REFERENCE_MODE: ToggleMachineReferenceMode(); return true;
    case ID_SHOW_LAST_ERROR: ShowLastError(); return true;
    case ID_TURN_ON_WARNINGS: TurnOnAllWarnings(); return true;
    // These three switches change XOptions directly, and only in memory.
    case ID_USE_SECOND_PASS: Flip(XOptions.IsRepeatPass); return true;
    case ID_CURRENT_LAYER_ONLY: Flip(XOptions.IsProcessLyrCurOnly); return true;
    case ID_ENGRAVE_SELECTED_TONES: Flip(XOptions.IsTonesEngrave); return true;
    default: return false;
  }
}
