#pragma once
// The files a layout's making leaves beside it: pictures and masks taken from a Photoshop or
// drawing file, vector files and their G-code, all named with the layout's name and "__".

#include <string>

// Deletes the layout's own generated files ("<name>__*", the name compared exactly). With
// keepUsed (and real layers in the table) the files a used layer still reads stay: its
// source, its mask file, a vector layer's G-code file. Without keepUsed the layout file and
// its ".eps" contour go as well. Failures are ignored.
void DeleteLayoutTmpFiles(const std::string& layoutPath, bool keepUsed);
