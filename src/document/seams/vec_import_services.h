#pragma once
// What opening a document and adding a layer ask of the vector import: a DXF or G-code file
// converted into the program's own vector format, a DXF converted into the G-code of a milling
// document, and the file of one colour of a colour-separated import. The toolpath answers the
// conversion (toolpath/services/vec_import_services.h); the do-nothing version
// (null/core/null_vec_import_services.h) answers whatever no core installed.

#include <cstdint>
#include <string>

class IVecImportServices {
 public:
  virtual ~IVecImportServices() = default;
  // Imports a DXF or G-code file as vectors in the program's own vector format. A single file:
  // 1 with the converted file's path, the count of Z moves made together with X or Y moves and
  // where the program's zero lies from the drawing's top-left corner
  // (1/16000 mm, Y downwards). With colour separation (a DXF in engraving): the number
  // of colour layers, their origins in the layer table's colour table. Below 1 on failure, with
  // the message id to show in errorId (0: shown already or nothing to show).
  virtual int ImportVecFile(const std::string& path, bool isGCode, bool colorSplit,
                            std::string& convertedPath, int& zWithXyMoves, int32_t& orgX,
                            int32_t& orgY, int& errorId) = 0;
  // Asks the DXF settings, converts the DXF into the G-code file and loads that file as the
  // toolpath. 0 on success; nonzero when the user cancelled or the conversion failed (its
  // message shown).
  virtual int ConvertDxfToGCode(const std::string& dxfPath, const std::string& gcodePath) = 0;
  // The vector file the colour-separated import wrote for the colour of a layout; empty when
  // there is none.
  virtual std::string MakeVecLayerFileName(int colour, const std::string& layoutPath) = 0;
};

extern IVecImportServices* gVecImportServices;

// The installed services, or the do-nothing ones.
IVecImportServices& VecImportServices();
