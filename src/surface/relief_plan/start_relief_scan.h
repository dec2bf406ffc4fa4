#pragma once
// "Start..." of the relief scanning panel: a finished relief refined to half its step, its new
// cells decided, and the scan of the cells left to measure prepared when the user agrees.

#include <string>

// What the refinement asks of the document and the panels (work/relief_panel/refine_services.h,
// installed by the main window). Without them the relief is reopened alone from its working
// copy and nothing is redrawn.
class IReliefRefineServices {
 public:
  virtual ~IReliefRefineServices() = default;
  // The document's working copy of the relief, which the refined file replaces.
  virtual std::string WorkCopyPath() = 0;
  // Opens the working copy again as the relief; false on failure (its message shown).
  virtual bool ReopenRelief() = 0;
  // The relief's picture made again and the panels refreshed.
  virtual void ShowRelief() = 0;
  // Prepares the scan run of the relief.
  virtual void PrepareScan() = 0;
};

// Installs the services; null puts the stand-ins back.
void SetReliefRefineServices(IReliefRefineServices* services);
IReliefRefineServices& ReliefRefineServices();

// Refines gRelief and asks whether to scan its cells left to measure: 1 when the scan is to be
// started (the refined flag set and the scan prepared), else 0.
int StartReliefScan();
