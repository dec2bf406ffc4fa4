#pragma once
// The warnings a user may switch off with "Do not show this message again", and the warning
// that offers to change the options. The installed user-interface services show them (the Qt
// shell its warning dialogs); each switch is one of the options record's show switches, which
// the box writes at once.

#include <string>

// The warning (a string id, or a text) with the box bound to the switch (null: the box is
// disabled): IDYES, IDNO, or IDCANCEL for Escape, which callers take as No. The text is logged.
int RunWarnDlg(int textId, int* showSwitch);
int RunWarnDlg(const std::string& text, int* showSwitch);

// Asks the warning only while its switch is on: IDYES when answered Yes or not asked, else IDNO.
int AskSwitchableWarning(int textId, int& showSwitch);
int AskSwitchableWarning(const std::string& text, int& showSwitch);

// The warning that offers to change the options, under the caption ("Warning" when empty). Its
// box, when shown, always writes IsShowWarnLaserOptions, whichever text it shows. IDYES "Change
// options", IDNO "Continue" (or "Exit" with exitButton), IDCANCEL Escape.
int RunWarnChangeOptionsDlg(const std::string& text, const std::string& caption,
                            bool showCheckBox, bool exitButton);
