#pragma once
// Windows-1251 text: the code page of the layer names other programs store in their files.

#include <string>
#include <string_view>

// The text lower-cased in that code page (Latin and Cyrillic letters), still in it.
std::string Lower1251(std::string_view text);
// The text converted to UTF-8; a byte the code page leaves undefined becomes U+FFFD.
std::string Utf8From1251(std::string_view text);
