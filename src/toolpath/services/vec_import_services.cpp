#include "toolpath/services/vec_import_services.h"

#include "common/options/options_record.h"
#include "toolpath/dxf/read_dxf.h"
#include "toolpath/dxf_convert/dxf_to_gcode.h"

int TToolpathVecImportServices::ConvertDxfToGCode(const std::string& dxfPath,
                                                  const std::string& gcodePath) {
  return ConvertDxfToGCodeFile(gcodePath, [&] {
    TReadDxfOutput out;
    out.GCodePath = gcodePath;
    out.UseG5 = XOptions.IsDxfG5 != 0;
    out.Sort = XOptions.IsDxfSort != 0;
    return ReadDxf(dxfPath, out);
  });
}
