#pragma once
// One line of the loaded milling program edited by the operator: the new text checked as the
// reader would take it at that line, and the program written with the line replaced, inserted
// or deleted as "<name>_ex.<ext>" beside its source, which stays as it was; that file is then
// opened with the edited line current.

#include <string>

#include "toolpath/writer/program_write.h"

// What is done at the line (the numbers of the dialog's buttons).
constexpr int EDIT_LINE_REPLACE = 1;
constexpr int EDIT_LINE_DELETE = 8;
constexpr int EDIT_LINE_INSERT_BEFORE = 9;
constexpr int EDIT_LINE_INSERT_AFTER = 10;

// The longest text taken from the operator.
constexpr int EDIT_LINE_MAX_TEXT = 1023;
// CheckEditedLine's answer for a text that is empty once trimmed.
constexpr int EDIT_LINE_EMPTY = -1;

// The line's text as the listing holds it; false when its block does not load.
bool GetToolpathLineText(int line, std::string& text);

// The operator's text for the action at the line: at most the first 1023 characters, trimmed at
// both ends, into accepted. A line that is only a comment is taken whole; otherwise its part
// before the comment is read in the state in force before the line (after it for Insert after).
// 0 when accepted, EDIT_LINE_EMPTY, or the reader's GERR_ code (the failed text kept for
// ShowGFileError).
int CheckEditedLine(const std::string& text, int action, int line, std::string& accepted);

// The loaded program written into the file with the action done at the line: 1 written; 0 when
// a write failed or a block did not load (the file removed, errno saying why); WRITE_KEPT when the progress
// stopped it (the file removed).
int WriteEditedProgram(const std::string& fileName, int action, int line,
                       const std::string& text, const TWriteProgress& progress);

// The edit written beside the source and opened, the edited line current (the new one for
// Insert after). 0 for a line outside the program; 1 without change for an empty text of any
// action but Delete; 1 done; WRITE_KEPT when the user kept a file under the target name; 0 when
// it could not be written or put in place (1207 "Error writing file" shown, the toolpath and
// every file as they were) or the new file could not be opened (the reader's message shown).
int RewriteToolpathLine(int action, int line, const std::string& text);
