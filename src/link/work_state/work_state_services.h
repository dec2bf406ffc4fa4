#pragma once
// The two work-state files of the configuration and saving a record into one of them. A job
// being prepared saves its work-state record into file 0 (the layer table's seam); loading the
// state kept for a file that opens belongs to the work execution, whose services derive from
// these.

#include <string>

#include "document/seams/work_state_services.h"

class TWorkStateServices : public IWorkStateServices {
 public:
  int SaveWorkStateBuf(TWorkState* buffer) override;
  void LoadWorkState(const std::string& path) override;
};

// The path of work-state file number index of the configuration in use, in the data folder.
std::string GetWorkStateFileName(int index);

// Saves the record into the file; 1 on success. A path of the record too long for its field
// is refused with a message naming it, and nothing is written. A save that fails leaves the
// file as it was and is logged and shown in the status bar, once for the file until it is saved again.
int SaveWorkState(const TWorkState& ws, const std::string& path);
// Saves the record into work-state file n (0 or 1), as above, with its log line.
int SaveWorkState(const TWorkState& ws, int n);
