#pragma once
// Writing one information-bar control: the text goes to the control only when it differs from
// what the control shows, so repeated values cost nothing and do not flicker.

#include <string>

// True when the text was written.
bool SetInfoTextIfChanged(int id, const std::string& text);
