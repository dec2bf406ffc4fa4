#pragma once
// The Image menu's commands on the pictures of the layers (turns, flips, crops, size and
// step, the vector outline), and the Service menu's halftone gradient and saved screen view.

// Runs the command when it is one of them; false for any other id.
bool RunImageCommand(int id);
