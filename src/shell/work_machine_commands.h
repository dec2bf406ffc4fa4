#pragma once
// The work, machine and service commands that need nothing of the window but its panels and
// boxes: the moves, holding the drives, the tool height, the reference mode, the engraving
// switches, the last machine errors and the warnings.

// True when the id is one of them (it has then run).
bool RunWorkMachineCommand(int id);
