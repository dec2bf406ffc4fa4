/*
 * Copies the open relief's counters and bare file name into a record; a closed relief gives the
 * default one.
 */
#include "surface/relief_scan/relief_log_source.h"

#include "surface/relief/relief.h"

TReliefLogFacts ReliefLogFacts() {
  TReliefLogFacts f;
  const TRelief& g = gRelief;
  if (!g.IsOpen()) return f;
  // A name without a slash is taken whole.
  const size_t slash = g.FileName.find_last_of('/');
  f.Name = slash == std::string::npos ? g.FileName : g.FileName.substr(slash + 1);
  f.NPoints = g.NUnmasked;
  f.NScanned = g.NMeasured;
  f.NInterp = g.NInterp;
  f.NTouches = g.NTouches;
  f.PointTime = g.SecPerPoint;
  return f;
}
