#pragma once
// What the refinement of a finished relief ("Start..." of the surface scanner panel) asks of the
// document and the panels, installed by the main window while it exists: the document's working copy, its reopening as the relief with the
// relief layer's picture at the new size, the picture and the panel shown again, and the scan
// prepared.

#include "surface/relief_plan/start_relief_scan.h"

class TReliefRefineDocServices final : public IReliefRefineServices {
 public:
  std::string WorkCopyPath() override;
  bool ReopenRelief() override;
  void ShowRelief() override;
  void PrepareScan() override;
};

// The one instance the main window installs.
TReliefRefineDocServices& ReliefRefineDocServices();
