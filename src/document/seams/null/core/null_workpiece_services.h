#pragma once
// The workpiece without the core's services (docs/stand-ins.md, "Without a window"): no contour
// is held in memory, so none is written, and no outline is built.

#include "document/seams/workpiece_services.h"

class TNullWorkpieceServices : public IWorkpieceServices {
 public:
  int SaveStoneContourFile(const std::string& path) override;
  void SetStoneShape(TStoneInfo& stone, bool force) override;
  bool SetContourFromFile(TStoneInfo& stone, const std::string& file) override;
};
