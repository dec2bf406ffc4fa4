#pragma once
// Layer names: which characters a name may hold, and finding a layer by its name.

#include <string_view>

// True when every character is a letter or digit (Latin or Cyrillic), a blank, '-', '.' or
// ','; an empty name is valid. Names are UTF-8; a malformed sequence is not valid.
bool IsValidLyrName(std::string_view name);
// The slot of the first used layer in display order whose name equals the given one ignoring
// case (Latin and Cyrillic); -1 when none or when the table has no layers.
int FindLyrByName(std::string_view name);
