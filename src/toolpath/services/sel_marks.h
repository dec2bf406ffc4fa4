#pragma once
// The marks of a line range for partial milling, as the listing's context menu and the
// Toolpath menu set them: the range, and the saved range that "Restore selection" brings back.

enum : int {
  SELMARK_TO_END = 537,      // "Select to the end"
  SELMARK_BEGIN = 541,       // "Mark begin of selection"
  SELMARK_END = 542,         // "Mark end of selection"
  SELMARK_DESELECT = 543,    // "Deselect"
  SELMARK_START = 544,       // "Start milling the selection..."
  SELMARK_RESTORE = 546,     // "Restore selection"
  SELMARK_FROM_BEGIN = 598,  // "Select from begin"
};

struct TSelMarks {
  int First = -1, Last = -1;            // the range, -1 none
  int SavedFirst = -1, SavedLast = -1;  // the saved range, -1 none
};

// The range after a mark with the current line cur and the program's last line; false when the
// code changes nothing (Deselect without a range, Restore with one, Start and unknown codes).
bool ApplySelMark(int code, int cur, int lastLine, TSelMarks& m);
