#pragma once
// File-type filters are written as "Name|*.a;*.b|Other|*.c||": pairs of a shown name and its
// patterns, ended by an empty field. Qt's file dialog takes each pair as "Name (*.a *.b)".

#include <string>
#include <vector>

struct TQtNameFilter {
  std::string Name;    // as a dialog that hides the patterns shows it: blanks run together
  std::string Filter;  // "Name (*.a *.b)"
};

// The filter's pairs for Qt, in order. The name is kept as written; "*.*" becomes "*",
// because on Linux a file needs no dot in its name to be a file. A pair without patterns is
// left out.
std::vector<TQtNameFilter> QtNameFilters(const std::string& filter);

// The 1-based position of the filter the user chose, given as Qt reports it (the whole
// filter, or only its name when the dialog hides the patterns); 0 when it is not there.
int QtNameFilterIndex(const std::vector<TQtNameFilter>& filters, const std::string& chosen);
