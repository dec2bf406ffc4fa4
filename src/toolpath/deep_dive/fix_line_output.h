#pragma once
// Where a corrected relief program goes: it is written into the working file in the data
// folder and takes the name "<name>_exm.<ext>" beside the loaded toolpath only once complete,
// replacing the loaded toolpath then. A file under that name that the program did not write is
// replaced only when the user says so, before anything is written.

#include <string>

#include "toolpath/writer/program_text.h"

class TDeepDive;

class TDiveOutput {
 public:
  // The output name for the source, the question about a file there, the working file created:
  // 1 ready to write; WRITE_KEPT when the user keeps the file; 0 with DIVE_ERR_WRITE when the
  // working file cannot be created.
  int Start(TDeepDive& dd, const std::string& sourcePath);
  // Closes the working file and, when the writer finished the program (written 1), puts it in
  // place and opens it: 1 done; 0 with DIVE_ERR_WRITE when the file could not be written or put
  // in place (the loaded toolpath and the files as they were), 0 without a code when the file
  // in place could not be opened. A writer that stopped (WRITE_KEPT) or failed (0, its code
  // set) leaves no file, and its outcome is the answer.
  int Finish(TDeepDive& dd, int written);

  TProgramFile File;
  std::string Output;
  std::string Working;
};
