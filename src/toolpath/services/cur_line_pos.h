#pragma once
// Where the tool stands after the toolpath's current line, for the position read-out.

#include <cstdint>

class TToolpath;

// Micrometres: the start of the command after the line's last one, or of the last command for
// the program's last line (its end marker holds the final position); 0, 0, 0 for a line
// without commands. False without a current line.
bool CurLineEndPos(TToolpath& tp, int32_t pos[3]);
