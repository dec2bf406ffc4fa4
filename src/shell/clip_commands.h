#pragma once
// The Edit menu's clipboard commands of the engraving mode: Cut, Copy, Copy merged layers,
// Paste, Clear, Copy image mask, Paste image mask and Paste workpiece shape.

// Runs the clipboard command; false for any other command. Copy, Cut and Clear of a vector
// layer shown as its toolpath take the lines selected in the listing.
bool RunClipCommand(int id);
