// The cleaned edge-scan contour offered for saving.

#include <string>
#include <vector>

#include "trace/escan/escan_contour_points.h"
#include "trace/escan/escan_record.h"
#include "trace/workpiece/workpiece_contour_save.h"
#include "work/scan/edge_scan.h"

// Until the "Save contour and exit" dialog is there, the contour goes straight to the file
// dialog (docs/stand-ins.md): a saved file lets the mode end, a cancelled one keeps it, and a
// scan without a cleaned contour has nothing to save.
int SaveEScanContour() {
  TEScan* e = gEScan;
  if (!e) return 1;
  if (e->Order.empty()) RemoveCrossings(true);
  std::vector<Txy> points;
  Txy offset;
  if (!BuildEScanContourPoints(*e, points, offset)) return 1;
  std::string path;
  return SaveWorkpieceContour(points, &path) == 1 ? 1 : 0;
}
