#pragma once
// The toolpath's answer to the document's vector import: a DXF or G-code file opened in the
// engraving mode becomes the program's own vector file beside it ("<name>.kvx"), or a DXF drawn
// in several colours one vector file per colour ("<name>__color0.kvx", ...); a DXF opened in
// milling becomes the program beside it, loaded as the toolpath.

#include "document/seams/null/core/null_vec_import_services.h"

class TToolpathVecImportServices final : public TNullVecImportServices {
 public:
  // Only in the engraving mode. A DXF asks the settings first (with "Create layers by color"
  // when colorSplit) and is read by the DXF reader; a G-code file is read in path mode. A file
  // under a vector file's name that the program did not write goes only when the user agrees.
  // 1 with the single file written, the colour layers' count when split, 0 otherwise (the
  // reader's or the write's message shown, or the user cancelled). The toolpath is emptied.
  int ImportVecFile(const std::string& path, bool isGCode, bool colorSplit,
                    std::string& convertedPath, int& zWithXyMoves, int32_t& orgX, int32_t& orgY,
                    int& errorId) override;
  // The settings dialog, the question before a program the program did not write is replaced,
  // then the drawing read into "<name>.tap" and loaded into gToolpath. 0 when it was loaded.
  int ConvertDxfToGCode(const std::string& dxfPath, const std::string& gcodePath) override;
  // The colour layer's vector file; for index -1 the layout of the colour layers ("<name>.kwl").
  std::string MakeVecLayerFileName(int index, const std::string& sourceName) override;
};
