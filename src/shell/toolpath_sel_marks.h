#pragma once
// The marks of a line range for partial milling: the listing's context menu and the Toolpath
// menu's selection commands.

// A mark by its code (toolpath/services/sel_marks.h): the toolpath takes the new range and
// shows its figures, and outside milling a named layout is marked changed. 544 starts milling
// the selection; a mark that does not apply changes nothing.
void MarkToolpathSelection(int code);

// The Toolpath menu's selection commands as marks; false for any other command.
bool RunSelectionMarkCommand(int id);
