#pragma once
// Reading the numbers of a value text by a scanf-like format, in the C locale whatever the
// process's locale. The state file keeps several numbers in one value ("(%d,%d),%u"); its
// readers need to know how many of them were read, as scanf tells.

#include <initializer_list>
#include <string_view>
#include <variant>

// Where a conversion stores its number: int for %d and %ld (a 32-bit long), unsigned for %u,
// double for %lg.
using TScanTarget = std::variant<int*, unsigned*, double*>;

// Reads the text by the format. Each conversion skips white space and reads a number: %d and
// %ld a decimal int, %u a decimal number that, when negative, wraps as scanf's does, %lg a
// floating-point number. A blank in the format matches any run of white space, also none; any
// other character must come next in the text. A conversion whose number does not fit its
// target, or whose target has another type, fails. Returns how many numbers were stored
// before the first failure or the end of the format.
int ScanValues(std::string_view text, std::string_view format,
               std::initializer_list<TScanTarget> targets);
