/*
 * Takes an action's log name from the wire code's name table.
 */
#include "work/exec/next_actions.h"

#include "link/wire/mx_names.h"

const char* NextActionName(int32_t action) { return GetNextActionName(action); }
