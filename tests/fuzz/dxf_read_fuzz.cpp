// Fuzz target of the DXF reader: any bytes, read as a drawing into records, never crash and
// never read outside the bytes; a failed read leaves no record, and every polyline it makes
// holds at least two vertices (Bezier lists whole segments of four).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/layers/layer_table.h"
#include "toolpath/dxf/dxf_reader.h"
#include "toolpath/gcode/gcode_errors.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ResetLayers();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes are copied so that a read past them is caught.
  const std::vector<char> bytes(data, data + size);
  TDxfReadSettings settings;
  // The settings vary with the input's length, so each input meets more than one.
  settings.UseG5 = size % 2 == 0;
  settings.Inches = size % 3 == 0;
  settings.ContourMode = size % 7 == 0;
  settings.StepX = 1 + static_cast<int32_t>(size % 11);
  settings.StepY = 1 + static_cast<int32_t>(size % 5);
  std::vector<TDxf> records;
  TDxfReadReport report;
  const int code = ReadDxfRecords(bytes.data(), bytes.size(), settings, records, report);
  if (code != 0 && !records.empty()) std::abort();
  for (const TDxf& r : records) {
    if (r.Kind != DXF_POLYLINE) continue;
    if (r.Vertices.size() < 2) std::abort();
    if ((r.Flags & DXF_F_BEZIER) && r.Vertices.size() % 4 != 0) std::abort();
  }
  SetGErrLine(nullptr);
  return 0;
}
