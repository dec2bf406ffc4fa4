#pragma once
// The Toolpath menu's deep-dive commands in milling: "Check deep dives..." (Ctrl-D), "Deep dive
// parameters...", "Show deep dives" (Alt-D), the steps to the previous and next deep dive
// (Alt-PgUp, Alt-PgDn) and relief line (Ctrl-Alt-PgUp, Ctrl-Alt-PgDn).

// Runs the command when it is one of them; false for any other id.
bool RunDeepDiveCommand(int id);
