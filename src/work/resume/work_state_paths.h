#pragma once
// Paths a work-state record names against the files of the document: the same file when they
// differ only in the case of ASCII letters, as the record's paths have always been compared.

#include <string>

bool SameWorkStatePath(const std::string& a, const std::string& b);
