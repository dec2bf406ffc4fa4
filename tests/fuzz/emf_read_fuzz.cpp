// Fuzz target of the metafile paste's reader: any bytes, read as an enhanced metafile, scaled,
// mapped to colour layers and written into a vector path, never crash and never read outside
// the bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/options/options_record.h"
#include "document/drawing/colour_map.h"
#include "document/clipboard/metafile/emf_reader.h"
#include "document/clipboard/metafile/emf_walk.h"
#include "document/drawing/entity_path.h"
#include "document/layers/layer_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ResetLayers();
  XOptions.IsDxfLyrColor = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  TEmfReader reader;
  if (ReadEnhMetafile(bytes, reader) != 0 || reader.Entities.empty()) return 0;
  ScaleEmfEntities(reader);
  gLayers->NColours = MapColoursToLayers();
  OrderEntitiesByColour(reader.Entities, gLayers->NColours > 1, false);
  TVecPath path;
  int errIndex = 0;
  WriteGCodeFromDxf(reader.Entities, &path, nullptr, gLayers->NColours > 1, &errIndex);
  return 0;
}
