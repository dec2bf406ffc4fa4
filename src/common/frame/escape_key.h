#pragma once
// The Escape key as long operations use it: polled between steps, and named in their prompts.

#include <string>

// True once for each Escape the user pressed since the last poll; other input is left alone.
bool IsEscPressed();

// Appends " Press ESC to cancel..." (253) to a prompt.
void AppendPressEscText(std::string& text);
