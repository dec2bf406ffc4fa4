#pragma once
// The drive test's G-code: one axis driven out to the stroke length and back to 0 for each pass,
// at the axis's maximum velocity, written as "test_coord_<axis>.tap" in the data folder with
// the CR LF line ends of the program's text files.

#include <string>

class TOptions;

// The axis index 0 X, 1 Y, 2 Z; any other value counts as X.
int DriveTestAxis(int axis);
// The axis letter in upper case for 0 X, 1 Y, 2 Z (any other index counts as X).
char DriveTestAxisLetter(int axis);
// The axis's maximum velocity MillVMax_<axis> in micrometres per second.
int DriveTestMaxVelocity(const TOptions& o, int axis);
// "test_coord_x.tap", "test_coord_y.tap" or "test_coord_z.tap" for the axis.
std::string DriveTestFileName(int axis);
// The first direction of the axis: 0 forward, 1 backward.
int DriveTestDirection(const TOptions& o, int axis);
// The program for the record's test axis (MillTestCurCh): the tool line, the feed in mm/min,
// MillTestNPass strokes out and back, the end. Lines end with "\r\n". On Y "Forward" runs
// towards negative coordinates; "Backward" turns the stroke round.
std::string MakeDriveTestProgram(const TOptions& o);
// Writes the program for the record's test axis into the data folder under the axis's name;
// the path written, or an empty string when the file could not be written (said in a message,
// the file there kept).
std::string WriteDriveTestFile(const TOptions& o);
