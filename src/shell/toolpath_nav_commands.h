#pragma once
// The Toolpath menu's steps between runs of rapid moves in milling: "Previous fast feed"
// (Ctrl-PgUp) and "Next fast feed" (Ctrl-PgDn).

// Runs the command when it is one of them; false for any other id.
bool RunToolpathNavCommand(int id);
