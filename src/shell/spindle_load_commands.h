#pragma once
// "Show spindle load" (Alt-C in milling): whether the mill 3D view shows the spindle load the
// last milling job recorded.

// Runs the command when it is that one; false for any other id.
bool RunSpindleLoadCommand(int id);
