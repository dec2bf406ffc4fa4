#pragma once
// The edge scan until it is built (docs/stand-ins.md): its points are dropped and logged as
// nothing.

#include "document/seams/edge_scan_services.h"

class TNullEdgeScanServices : public IEdgeScanServices {
 public:
  int GetEScanPointCount() override;
  void AddEScanPoint(const TEScanPoint& p) override;
  void SetEScanOverflow() override;
  std::string DumpEScanPoint(const TEScanPoint& p) override;
};
