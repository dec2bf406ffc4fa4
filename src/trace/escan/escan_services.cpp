/*
 * Passes the work loop's edge-scan reports into gEScan; while that is null, calls change nothing
 * and return zero or an empty text.
 */
#include "trace/escan/escan_services.h"

#include "trace/escan/escan_dump.h"
#include "trace/escan/escan_record.h"

int TEdgeScanServices::GetEScanPointCount() { return gEScan ? gEScan->NPoints : 0; }

void TEdgeScanServices::AddEScanPoint(const TEScanPoint& p) {
  TEScan* e = gEScan;
  if (!e || e->NPoints >= static_cast<int>(e->Points.size())) return;
  e->Points[static_cast<size_t>(e->NPoints)] = DecodeEScanPt(p);
  // Counted only once the slot is filled, so the count does not run ahead of the decoded records.
  ++e->NPoints;
}

void TEdgeScanServices::SetEScanOverflow() {
  if (gEScan) gEScan->IsArCircOverflow = 1;
}

std::string TEdgeScanServices::DumpEScanPoint(const TEScanPoint& p) {
  if (!gEScan) return {};
  const TEScanPt pt = DecodeEScanPt(p);
  // Shifted as unsigned, so a set bit 31 does not make the running number negative.
  return DumpContourPoints(pt, static_cast<int>(static_cast<uint32_t>(pt.flags) >> 12));
}

void TEdgeScanServices::SetEScanWorkTime(int ms) {
  if (gEScan) gEScan->WorkTime = ms;
}
