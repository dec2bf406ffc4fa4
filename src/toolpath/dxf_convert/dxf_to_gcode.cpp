#include "toolpath/dxf_convert/dxf_to_gcode.h"

#include "common/files/written_files.h"
#include "common/frame/replace_question.h"
#include "toolpath/dxf_convert/dxf_opt_services.h"

int ConvertDxfToGCodeFile(const std::string& gcodePath, const TDxfGCodeReader& read) {
  if (DxfOptDlg().Run(false) != DXF_OPT_OK) return DXF_CONVERT_CANCELLED;
  if (!MayReplaceFile(gcodePath)) return DXF_CONVERT_CANCELLED;
  const int code = read();
  if (code != 0) return code;
  // A program that cannot be remembered is only asked about once more next time.
  RememberWrittenFile(gcodePath);
  return 0;
}
