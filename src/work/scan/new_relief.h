#pragma once
// A relief scan's start in the relief scanning mode: the relief loaded before is closed, and a
// new one is made with the size, step and feed of "Create releif" and readied for the scan.

// Closes a loaded relief after the document's save question; false when the user kept it.
bool CloseReliefBeforeScan();
// The laser sensor asked for, "Create releif" shown, the new relief made by the document (a
// save-style file question) and prepared for its scan: 1, else 0.
int NewRelief();
