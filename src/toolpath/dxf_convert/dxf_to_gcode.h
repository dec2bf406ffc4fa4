#pragma once
// Turning a drawing into the G-code program beside it, as the milling open of a ".dxf" does,
// around the reader that writes the program: the settings dialog first (without the
// "Create layers by color" box); then a file already under the program's name is replaced only
// when the program wrote it or the user agrees; once the reader has written the program, it is
// remembered as the program's own, so the next conversion of the drawing replaces it unasked.

#include <functional>
#include <string>

// The result when the settings dialog was cancelled or the user kept the file.
constexpr int DXF_CONVERT_CANCELLED = -1;

// Reads the drawing and writes the program under its name; 0 on success, else an error code
// (the reader has shown its message, and the file under the name is as it was).
using TDxfGCodeReader = std::function<int()>;

// 0 when the program was written; DXF_CONVERT_CANCELLED, or the reader's error code.
int ConvertDxfToGCodeFile(const std::string& gcodePath, const TDxfGCodeReader& read);
