#pragma once
// The Toolpath menu's switches in milling: "Process endless" (the job starts again from its
// beginning when it ends; turned on in milling it also returns to the workpiece zero after
// each run), "Fast Z plunge rate" (the toolpath read again under the new plunge rule) and the
// key that repaints the 3D pane (Ctrl-Alt-Shift-L).
// Runs the command when it is one of them; false for any other id.
bool RunMillSwitchCommand(int id);
