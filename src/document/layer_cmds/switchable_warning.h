#pragma once
// A warning the user may switch off: asked while its switch is on.

// While the switch is on, the text (a string id) is asked as a Yes/No question with the caption
// "Warning"; IDYES when answered Yes or when the switch is off, else IDNO.
int AskSwitchableWarning(int textId, const int& showSwitch);
