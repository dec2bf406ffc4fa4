#pragma once
// What a file opens as, told by its extension: the work mode it needs and the kind of document
// it becomes in that mode.

#include <string>

// The kinds of file the document opens.
enum class TOpenKind {
  Layout,   // ".kwl"
  Picture,  // ".bmp"
  Psd,      // ".psd", a Photoshop layout
  Vector,   // ".kvx", the program's own vector file
  Relief,   // ".kws"
  Path,     // ".tap", ".nc", ".cnc", ".ncd", ".dxf": a vector layer or a toolpath
  Other     // any other picture, converted to a grey BMP in engraving
};

// The extension's kind; the extension is compared lower-cased, with its dot.
TOpenKind GetOpenKind(const std::string& path);
// The extension is one of the four that always open in engraving (".kwl", ".bmp", ".psd",
// ".kvx").
bool IsDocumentExt(const std::string& ext);
// The work mode the file opens in: engraving for the four document extensions, relief
// scanning for ".kws", a path file in engraving when the program is in engraving, else in
// milling; any other file keeps the current mode.
int GetOpenWorkMode(const std::string& path, int curMode);
