#pragma once
// The program's own icon: a stone slab with engraved halftone dots under the tool, drawn for
// this program and built into it. The main window and every other window of the program show it.

#include <QIcon>

QIcon ProgramIcon();
