#pragma once
// The user-interface thread's share of the runs a relief scan queues for painting: the lists
// swapped, the received raw values turned into heights and the height range kept. Everything
// here runs under the work lock, so that no cell the machine thread writes is read or written
// unguarded; the caller paints the returned cells after it let the lock go.

#include <cstdint>
#include <vector>

class TRelief;

// A cell of a drained run with its height as stored (0 void).
struct TScanCell {
  int32_t Col = 0;
  int32_t Row = 0;
  int16_t Value = 0;
  bool operator==(const TScanCell&) const = default;
};

struct TTakenScanRuns {
  std::vector<TScanCell> Cells;  // in the order of the runs, each from its first cell
  bool Whole = false;            // the height range changed or a reading was missing
  int32_t LastZ = 0;
  double LastAngle = 0;
  int32_t Measured = 0, ScanStart = 0, Unmasked = 0;
  int32_t Low = 0, High = 0;  // the height range after the cells were taken
  double ZUnit = 0;
};

// The raw value that stands for no reading.
inline constexpr int16_t SCAN_NO_READING = 32767;

// Work lock held. When the relief received points since the last paint: the painted count
// catches up, the machine thread's list becomes the other one, and the drained runs' values
// get the Z offset (a value summing to 0 is stored as 1, a missing reading becomes a void and
// asks for the whole picture), the range grows to what arrived (asking for the whole picture
// too), and on a whole picture with the highest height at 0 or above every height, the offset
// and the lowest height go down by highest + 1. The drained list is emptied. Without new
// points only the last values and counts are taken. Only the cells of the first
// RELIEF_PAINTED_RUNS runs are returned for painting; the others are settled all the same.
// True when there were new points.
bool TakeScanRuns(TRelief& relief, TTakenScanRuns& out);
