#pragma once
// The workpiece scan grid's commands in milling and in laser engraving: "Apply workpiece surface
// profile" (a surface scanned with one toolpath laid under another), "Workpiece surface Z
// profile" (Alt-U: the correction shown and applied, or not) and "Delete workpiece surface"
// (asked first). After each the deep-dive check runs again, as the toolpath's Z changed.

// Runs the command when it is one of the three; false for any other id. Ctrl-Alt-U is the
// window's (the stone quality dialog).
bool RunSurfaceProfileCommand(int id);
