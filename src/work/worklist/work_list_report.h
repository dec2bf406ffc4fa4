#pragma once
// The work list read from its file for the dialog, and written as the text report "lst.txt".

#include <string>

#include "work/worklist/work_list_rows.h"

enum class TWorkListLoad { Ok, Damaged };

// The list of the mode from the work list file. No file gives an empty list with a total of
// zeros; a file without a record an empty list without total. Damaged: a bad header or a
// record whose check word is wrong.
TWorkListLoad LoadWorkList(const std::string& listPath, int mode, bool inches, TWorkList& list);

enum class TWorkListReport { Written, Damaged, NotWritten };

// Writes the report of the mode: its two headings, a line a job and "\n<total>\n", with CR LF
// line ends. The file is replaced only when written whole; a damaged work list or a report that
// cannot be written leaves any earlier report as it was.
TWorkListReport WriteWorkListReport(const std::string& listPath, const std::string& reportPath,
                                    int mode, bool inches);

// The status text after a report was written: text 898 with the report's path.
std::string FormatReportWritten(const std::string& reportPath);
