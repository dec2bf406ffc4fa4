#pragma once
// The files a fault report packs: the configuration, the state file, the material files, the
// saved work states, the scan grid, the work list, the log and the workpiece contour, and on
// request the open documents with their layers' sources and masks.

#include <string>
#include <vector>

// Places of the list; 0..10 are the program's own files, 11 and up the documents.
constexpr int ELOG_N_FILES = 72;
constexpr int ELOG_N_OWN_FILES = 11;

// Enters the path at the index unless the index is above 71, the path is empty or the list
// holds it already (names compared exactly).
void AddErrorLogFile(std::vector<std::string>& list, int index, const std::string& path);

// Fills the list (ELOG_N_FILES entries, empty where nothing goes): with docs the documents too.
// An entry 0..10 whose file does not exist is emptied; returns how many of them exist.
int CollectErrorLogFiles(bool docs, std::vector<std::string>& list);
