#pragma once
// The vector import when none is installed: a DXF or G-code file is not imported and the user
// is told that opening it is not available yet; a DXF opened in milling is not converted (the
// core's toolpath converts it once installed); the colour layers' files follow the name rule
// the metafile paste writes them under.

#include "document/seams/vec_import_services.h"

class TNullVecImportServices : public IVecImportServices {
 public:
  int ImportVecFile(const std::string& path, bool isGCode, bool colorSplit,
                    std::string& convertedPath, int& zWithXyMoves, int32_t& orgX, int32_t& orgY,
                    int& errorId) override;
  int ConvertDxfToGCode(const std::string& dxfPath, const std::string& gcodePath) override;
  std::string MakeVecLayerFileName(int colour, const std::string& layoutPath) override;
};
