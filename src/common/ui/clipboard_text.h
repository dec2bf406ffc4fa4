#pragma once
// Putting a text on the system clipboard.

#include <string>

// Replaces the clipboard's content with the text; false when there is no clipboard.
bool CopyTextToClipboard(const std::string& text);
