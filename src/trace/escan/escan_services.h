#pragma once
// The edge-scan record's answers to the work loop: the points the controller reports go into
// gEScan (nothing while the mode is off), and each is logged.

#include "document/seams/edge_scan_services.h"

class TEdgeScanServices final : public IEdgeScanServices {
 public:
  int GetEScanPointCount() override;
  void AddEScanPoint(const TEScanPoint& p) override;
  void SetEScanOverflow() override;
  std::string DumpEScanPoint(const TEScanPoint& p) override;
  void SetEScanWorkTime(int ms) override;
};
