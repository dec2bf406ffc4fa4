#pragma once
// The saved work state as the layer table asks for it: a job being prepared saves its
// work-state record into the configuration's work-state file. Loading the state kept for a file
// that opens belongs to the work execution and still does nothing (docs/stand-ins.md).

#include <string>

#include "document/seams/work_state_services.h"

class TWorkStateServices : public IWorkStateServices {
 public:
  int SaveWorkStateBuf(TWorkState* buffer) override;
  void LoadWorkState(const std::string& path) override;
};

// The path of work-state file number index of the configuration in use, in the data folder.
std::string WorkStateFileName(int index);

// Saves the record into the file; 1 on success. A path of the record too long for its field
// is refused with a message naming it, and nothing is written.
int SaveWorkState(const TWorkState& ws, const std::string& path);
