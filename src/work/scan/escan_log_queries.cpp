#include "work/scan/escan_log_queries.h"

#include "surface/relief/relief.h"
#include "trace/escan/escan_record.h"

// The record is made and freed only while no command runs, so the work thread may look.
bool TEScanLogQueries::IsEdgeScanSet() { return gEScan != nullptr; }

TSurfScanCentres TEScanLogQueries::GetSurfScanCentres() {
  const TRelief& r = gRelief;
  return {r.CurCol, r.CurRow, r.PrevCol, r.PrevRow};
}
