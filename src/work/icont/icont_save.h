#pragma once
// Saving a contour taken in a contour mode before the mode ends, and making the saved file the
// workpiece border.

#include <string>

// The "Save contour and exit" question over the input contour's points, asked while the panel
// holds points neither saved nor discarded. offer: the workpiece options are offered (leaving
// the mode); without them (closing the window) only the file is saved. Yes saves the points to
// a file the user names and, with the options chosen, remembers the file as the workpiece
// border and sets the machine's move to the contour's left-top corner after the command.
// 1 when the mode may end, 0 when the user cancelled.
int SaveIContOnExit(bool offer);

// The contour file remembered by the last save becomes the workpiece border, its zero point at
// the left-top corner without offsets. A file that cannot be built leaves the 400 x 600 mm
// rectangle. 1 when the file became the border, 0 without a file or when it failed.
int SetContourFileAsWorkpiece();

// The file a save with "Use contour as workpiece border" chose; forgetting it when a new
// contour begins.
void RememberIContFile(const std::string& path);
void ForgetIContFile();
