#pragma once
// The text lines the milling pane shows about the current line: its commands' span, start and
// end points and feed (text mode 1), or the depth of a deep dive on it (text mode 0); and, in
// mode 1, where the tool stands and the lowest Z of the relief line.

#include <string>
#include <vector>

class IPathSource;

// The current line's commands are first..first + n - 1; diveDepthMm is the deepest dive on the
// line, negative when none lies on it. Lines in the order they are drawn, from the bottom up.
std::vector<std::string> CurrentLineTexts(IPathSource& source, int first, int n, int mode,
                                          bool inches, double diveDepthMm);

// The tool's position (mm) in the display unit, four decimals in inches.
std::string ToolPosText(const double posMm[3], bool inches);
// The lowest Z (mm) of the relief line in the display unit, followed by the unit's word.
std::string ReliefLineText(double zMinMm, bool inches);
