#pragma once
// Making a toolpath line current, as the navigation commands and the deep-dive check's Show do:
// the listing scrolls to it with up to three lines above, and the status bar names it (the
// listing is not built yet, docs/stand-ins.md).

// Nothing for a line outside the toolpath or the current one.
void SetCurMillLine(int line);
