#pragma once
// Small checks and forms of texts the user sees or types.

#include <cstddef>
#include <string>
#include <string_view>

// The name shown for a material: "new" (855) for the default name "New_Material" in any case,
// else the name; at most size - 1 characters, as in a field of that size with its terminator.
// The comparison too looks at no more than size characters.
std::string GetMaterialDisplayName(std::string_view name, std::size_t size);

// Every character is a decimal digit; an empty text counts.
bool IsDigitsOnly(std::string_view text);
