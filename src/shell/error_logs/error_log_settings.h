#pragma once
// What the "Save error log files" dialog checks and resets, apart from its window.

#include <optional>
#include <string>

class TOptions;

// The volume size typed in MB: a whole number 1..64 with nothing but blanks around it; none
// otherwise.
std::optional<int> ParseErrorLogVolume(const std::string& text);

// The dialog's defaults: 2 MB volumes with the open documents packed.
void ResetErrorLogSettings(TOptions& options);
