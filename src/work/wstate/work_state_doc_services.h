#pragma once
// The saved work state as the document asks for it: opening a picture or toolpath loads the
// record kept for it, so that its interrupted job can be continued.

#include "link/work_state/work_state_services.h"

class TWorkStateDocServices : public TWorkStateServices {
 public:
  void LoadWorkState(const std::string& path) override;
};
