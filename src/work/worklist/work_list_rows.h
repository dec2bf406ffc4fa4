#pragma once
// The work list as the operator reads it: the records of the current work mode turned into the
// dialog's columns and the report's lines, numbered in order, with the total line.

#include <cstdint>
#include <string>
#include <vector>

#include "link/worklist/work_log_rec.h"

struct TWorkListRow {
  std::vector<std::string> Cells;  // the dialog's columns
  std::string ReportLine;          // the report's line, ending in "\n"
};

struct TWorkList {
  std::vector<TWorkListRow> Rows;
  // Empty when the file held no record: the list then shows no total line.
  std::string Total;
};

// The record kind a work mode shows.
int16_t WorkListKind(int mode);
// The column headings of the mode (9, 9 or 10), in inches or millimetres.
std::vector<std::string> WorkListHeadings(int mode, bool inches);
// The report's two heading texts of the mode, as they stand.
std::string WorkListReportHeadings(int mode);

// The records of the mode's kind in file order; withTotal false for a file with no record.
TWorkList MakeWorkList(const std::vector<TWorkLogRec>& records, int mode, bool inches,
                       bool withTotal);

// The name in lower case (ASCII and Cyrillic letters).
std::string LowerName(const std::string& name);
// The text of an exit code in the list.
std::string WorkExitText(int exitCode);
