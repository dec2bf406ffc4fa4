#pragma once
// The save-name question: the save-style file dialog of one kind of document, pre-filled with
// the document's name. The internal name "untitled" is never offered and never accepted: the
// dialog refuses it (message 1329) and stays open.

#include <string>

// The kinds of file the question asks for: the string ids of the default extension and of
// the filter.
struct TSaveKind {
  int ExtId;
  int FilterId;
};
constexpr TSaveKind SAVE_LAYOUT{243, 245};   // "kwl"
constexpr TSaveKind SAVE_PICTURE{138, 140};  // "bmp"
constexpr TSaveKind SAVE_VECTOR{469, 471};   // "kvx"
constexpr TSaveKind SAVE_RELIEF{139, 141};   // "kws"

// Asks for a name to save under, starting from the name (empty name box when it is the
// internal name). 1 with the chosen full path in name; 0 when cancelled, name unchanged.
int AskSaveFileName(const TSaveKind& kind, std::string& name);
