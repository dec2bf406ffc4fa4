#pragma once
// The relief mode's exports: "Save releif as STL...", "Save releif as trajectory..." and
// "Save releif as bitmap...".

// Runs the command when it is one of these in the relief scanning mode; false otherwise.
bool RunReliefExportCommand(int id);
