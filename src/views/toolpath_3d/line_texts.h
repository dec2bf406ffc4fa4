#pragma once
// The text lines the milling pane shows about the current line: its commands' span, start and
// end points and feed (text mode 1), or the depth of a deep dive on it (text mode 0).

#include <string>
#include <vector>

class IPathSource;

// The current line's commands are first..first + n - 1; diveDepthMm is the deepest dive on the
// line, negative when none lies on it. Lines in the order they are drawn, from the bottom up.
std::vector<std::string> CurrentLineTexts(IPathSource& source, int first, int n, int mode,
                                          bool inches, double diveDepthMm);
