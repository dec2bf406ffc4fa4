/*
 * Builds the G-code program that strokes one axis back and forth and stores it in the data folder.
 * Every axis index goes through one normalising function, so the letter, file name, velocity and
 * direction agree on the same axis even for an unexpected index.
 */
#include "options/drive_test_file.h"

#include <cerrno>
#include <cstdio>

#include "common/files/data_folder.h"
#include "common/files/file_replace.h"
#include "common/frame/write_failure.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"

int DriveTestAxis(int axis) { return axis == AXIS_Y || axis == AXIS_Z ? axis : AXIS_X; }

int DriveTestMaxVelocity(const TOptions& o, int axis) {
  switch (DriveTestAxis(axis)) {
    case AXIS_Y: return o.MillVMax_Y;
    case AXIS_Z: return o.MillVMax_Z;
    default: return o.MillVMax_X;
  }
}

// Relies on X, Y and Z being consecutive characters: index 2 gives 'Z'.
char DriveTestAxisLetter(int axis) { return static_cast<char>('X' + DriveTestAxis(axis)); }

std::string DriveTestFileName(int axis) {
  char name[32];
  std::snprintf(name, sizeof name, "test_coord_%c.tap", 'x' + DriveTestAxis(axis));
  return name;
}

int DriveTestDirection(const TOptions& o, int axis) {
  switch (DriveTestAxis(axis)) {
    case AXIS_Y: return o.MillTestDirY;
    case AXIS_Z: return o.MillTestDirZ;
    default: return o.MillTestDirX;
  }
}

std::string MakeDriveTestProgram(const TOptions& o) {
  const int axis = DriveTestAxis(o.MillTestCurCh);
  const char letter = DriveTestAxisLetter(axis);
  double end = o.MillTestLenMkm / 1000.0;
  if (DriveTestDirection(o, axis) == 1) end = -end;
  // This second turn is independent of the first: a 100 mm stroke on Y ends at -100 forward and at
  // +100 backward.
  if (axis == AXIS_Y) end = -end;
  std::string text;
  char line[96];
  // Micrometres per second become mm/min: 20000 gives F1200.0.
  std::snprintf(line, sizeof line, "T1M6\r\nG1%c0.000F%.1lf\r\n", letter,
                DriveTestMaxVelocity(o, axis) * 60 / 1000.0);
  text += line;
  std::snprintf(line, sizeof line, "%c%.3lf\r\n%c0.000\r\n", letter, end, letter);
  // The stroke text is formatted once and repeated; with no passes the program has no strokes.
  for (int i = 0; i < o.MillTestNPass; ++i) text += line;
  text += "M30\r\n";
  return text;
}

std::string WriteDriveTestFile(const TOptions& o) {
  const std::string path = GetDataPath(DriveTestFileName(o.MillTestCurCh));
  if (ReplaceFileData(path, MakeDriveTestProgram(o))) return path;
  // errno must be read straight after the failed replace, before another call can overwrite it.
  ReportWriteFailure(path, errno);
  return {};
}
