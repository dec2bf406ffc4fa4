#pragma once
// The Layer menu's commands on several layers at once: merging, aligning and showing all.

// Runs the command when it is one of them; false for any other id.
bool RunMergeCommand(int id);
