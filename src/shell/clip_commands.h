#pragma once
// The Edit menu's clipboard commands of the engraving mode: Cut, Copy, Copy merged layers,
// Paste, Clear, Copy image mask, Paste image mask and Paste workpiece shape.

// Runs the clipboard command; false for any other command, and for Copy, Cut and Clear of a
// toolpath's selected lines, which are not built.
bool RunClipCommand(int id);
