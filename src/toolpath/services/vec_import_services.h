#pragma once
// The toolpath's answer to the document's vector import: a DXF opened in milling becomes the
// program beside it, loaded as the toolpath. The import of drawings as vector layers is not
// built yet: its answers stay the do-nothing version's (docs/stand-ins.md).

#include "document/seams/null/core/null_vec_import_services.h"

class TToolpathVecImportServices final : public TNullVecImportServices {
 public:
  // The settings dialog, the question before a program the program did not write is replaced,
  // then the drawing read into "<name>.tap" and loaded into gToolpath. 0 when it was loaded.
  int ConvertDxfToGCode(const std::string& dxfPath, const std::string& gcodePath) override;
};
