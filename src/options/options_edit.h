#pragma once
// The copy of the options the options dialogs edit (XOptionsEdit) and its way back: a machine
// command may read the record meanwhile, so the whole record changes hands under the worker's
// lock.

// XOptionsEdit becomes a copy of the options in force.
void BeginOptionsEdit();
// The options in force become the edited copy, with the machine id a command stored in them
// meanwhile.
void ApplyOptionsEdit();
