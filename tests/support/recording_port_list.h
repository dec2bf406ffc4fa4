#pragma once
// The port list of an automatic machine port (gMxPortChooser) as a test stands it in for the
// window: it counts its openings and chooses the machine it is told, none (Cancel) by default.
// Installed over the main window's own for the lifetime of the object.

#include <cstdint>

#include "common/options/options_record.h"
#include "link/ports/mx_port_list.h"
#include "support/installed_seam.h"

class TRecordingPortList final : public IMxPortChooser {
 public:
  int ChooseMxPort(TOptions& o) override {
    ++Openings;
    if (Choice == 0) return 0;
    o.LastMxPort = static_cast<int32_t>(Choice);
    return 1;
  }

  uint32_t Choice = 0;
  int Openings = 0;

 private:
  TInstalledSeam<IMxPortChooser> Installed{gMxPortChooser, this};
};
