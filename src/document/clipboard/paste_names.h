#pragma once
// The names of pasted files: a pasted layer's file beside its layout, and the "untitled" file
// a pasted picture or drawing becomes a document under.

#include <string>

// The string-table id of "untitled", the name a pasted document is given.
constexpr int STR_UNTITLED = 305;

// The first of "layer%d" (1..999) that no used layer carries, compared without case; empty
// when all are taken.
std::string DefaultPasteLayerName();
// Asks the pasted layer's name (the name dialog, for a picture with its crop choice in
// gClipState) and gives the file beside the layout: its folder and name, "__", the name and
// ".kvx" or ".bmp". False when cancelled.
bool AskPasteLayerName(std::string& path, bool vector);
// The first free name among "untitled", "untitled01" .. "untitled99" with the extension
// (".bmp", ".kvx") in the folder last visited in the file dialogs; an existing file is never
// taken. Empty when all exist.
std::string FreeUntitledPath(const std::string& extension);
// Copies the picture file to the first free untitled ".bmp" name; that path, empty on failure.
std::string SaveClipPictureAsUntitled(const std::string& picture);
