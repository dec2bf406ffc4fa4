#pragma once
// Every question and error message of the program: texts come from the string table, the box
// from the user-interface services, and each box writes its text (and for questions the
// answer) to the log while the log is on.

#include <optional>
#include <string>

// Asks the text with the caption string and the message-box type (MB_* flags); returns the
// button chosen (IDOK, IDCANCEL, IDYES, IDNO, ...). A caption id without a string gives an
// empty caption.
int YesNoDialog(const std::string& text, int captionId, unsigned type);
// YesNoDialog with the text from the string table.
int YesNoDialogId(int textId, int captionId, unsigned type);
// Shows the text with the error icon and an OK button; without a caption, "Error" (812).
void ErrorWin(const std::string& text, const std::optional<std::string>& caption = std::nullopt);
// ErrorWin with both texts from the string table; caption id 0 means none.
void ErrorWinId(int textId, int captionId);
// ErrorWin with the caption from the string table; caption id 0 means none.
void ErrorWinStr(const std::string& text, int captionId);

// When this configuration's log file exists, asks whether to start a new one (600). True when
// the old log is to be kept and appended to (any answer but Yes); false when there is no log
// file or a new one is to be started.
bool AskRestartLogFile();
