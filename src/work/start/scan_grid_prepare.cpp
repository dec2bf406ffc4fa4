#include "work/start/scan_grid_prepare.h"

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "surface/build/image_scan_grid.h"
#include "work/frames/layers_contour.h"

int PrepareScanGrid(bool& retry) {
  retry = false;
  const int mode = XOptions.MillScanRgnMode;
  if (mode != SG_AREA_LAYERS) {
    const int made = MakeImageScanGrid(mode, nullptr);
    // A work region that is gone since the dialog offered it: another area may be chosen.
    retry = !made && mode == SG_AREA_REGION && IsSelectionEmpty();
    return made;
  }
  bool noLayers = false;
  const int made = MakeLayersContour(true, XOptions.MillScanLyrsMode, !XOptions.IsLaserEngrave,
                                     noLayers, false);
  retry = !made && noLayers;
  return made;
}
