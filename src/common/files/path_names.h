#pragma once
// Parts of a file path: the folder (up to and with its last '/'), the name, and the extension
// (from the last '.' of the name, with the dot).

#include <cstddef>
#include <string>
#include <string_view>

// Name and extension.
std::string GetFileNameExt(std::string_view path);
// The folder; without keepSlash its trailing '/' is removed (the root keeps it).
std::string GetFileDir(std::string_view path, bool keepSlash);
// Folder and name.
std::string RemoveFileExt(std::string_view path);
// The extension with its dot, lower-cased; empty when there is none.
std::string GetFileExt(std::string_view path);
// Folder and name joined with the new extension, a dot added when it has none; an empty
// extension removes it.
void ReplaceFileExt(std::string& path, std::string_view ext);
// Shortens a path for display: when it is longer than maxLen and its folder part has more than
// 5 characters, leading folders give way to "/.../". The result can still exceed maxLen.
void ShortenPath(std::string& path, std::size_t maxLen);
// The name without extension is "untitled" (305), in any case.
bool IsUntitledName(std::string_view path);
