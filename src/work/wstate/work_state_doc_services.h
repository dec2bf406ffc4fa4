#pragma once
// The saved work state as the document asks for it: opening a picture or toolpath loads the
// record kept for it, so that its interrupted job can be continued; a vector layer's toolpath
// made while a record is put back must be the one the record was made on.

#include "link/work_state/work_state_services.h"

class TWorkStateDocServices : public TWorkStateServices {
 public:
  int SaveWorkStateBuf(TWorkState* buffer) override;
  void LoadWorkState(const std::string& path) override;
};
