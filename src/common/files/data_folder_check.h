#pragma once
// Whether the program can keep its files in the data folder at all. A folder that cannot be made
// (the home folder names no folder, a file stands where the folder should be) or in which no file
// can be written (a read-only folder) does not stop the program: it starts, and the user is told
// once what cannot be saved, instead of one message for every file that fails.

#include <string>

enum class TDataFolderFault {
  None,
  CannotMake,   // the folder does not exist and could not be made
  CannotWrite,  // no file can be made in the folder
};

struct TDataFolderCheck {
  TDataFolderFault Fault = TDataFolderFault::None;
  std::string Folder;  // the data folder, ending in '/'
  int Error = 0;       // the reason, an errno value
};

// Looks at the data folder now: made when it was found, and a file can be made in it.
TDataFolderCheck CheckDataFolder();

// The message for a fault: the configuration writer's own words (857) where no file can be
// written, then the folder, the reason and what will not be saved.
std::string DataFolderFaultText(const TDataFolderCheck& check);

// Checks the data folder and, when the program cannot keep its files there, says so once per run
// (caption 811, "Warning", with the warning sign: the program goes on). True when it said so.
bool ReportDataFolderFault();

// The data folder was reported as one where nothing can be saved and the path lies in it: a
// failure to write the file there has been told already.
bool IsInReportedDataFolder(const std::string& path);

// Forgets the report, so that a test can check again.
void ResetDataFolderReport();
