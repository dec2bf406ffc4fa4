#pragma once
// The spike passes of the relief filter: a laser reading far above or below its neighbours (a
// reflection, an edge) is marked by turning its negative height positive, and the marked cells
// are then cleared to voids for the radial fill. Every pass works on the grid's rows 0..lastRow
// and reads a height as -abs(value).

#include <cstdint>

#include "surface/relief/relief.h"

// What the last passes did, for the log.
struct TReliefFilterCounts {
  int32_t NSpikeCorrX = 0;      // runs marked by the last row pass
  int32_t NSpikeCorrY = 0;      // windows marked by the last column pass
  int32_t NSpikeZPositive = 0;  // cells cleared by the last clearing
  int32_t NCorrected = 0;       // voids filled by every fill of one filter run
};
extern TReliefFilterCounts gReliefFilterCounts;

// The three jump thresholds in height units for a Z unit of stepZ (1/16000 mm): 1.2, 2.0 and
// 0.5 mm.
struct TSpikeThresholds {
  int32_t T1 = 0, T2 = 0, T3 = 0;
};
TSpikeThresholds SpikeThresholds(int32_t stepZ);

// The window of the column and row passes in cells for a filter radius in 0.1 mm and a scan
// step in mm: at least 3.
int32_t SpikeWindowCells(int32_t radiusTenths, double stepMm);

// Every negative height of row in [from, to) becomes positive.
void MarkSpikeRun(TRelief& rel, int32_t from, int32_t to, int32_t row);
// Narrow bumps and dips along each row: a rise and a drop of at least t within 3 cells mark the
// cells between them. Ends with ClearMarkedSpikes and FillVoidsRadial.
void FilterRowSpikes(TRelief& rel, int32_t lastRow, int32_t t);
// Windows of w cells down each column whose jumps of at least t1 add up to t2 or more.
void FilterColumnSpikes(TRelief& rel, int32_t lastRow, int32_t w, int32_t t1, int32_t t2);
// Windows of w cells along each row holding both a rise and a drop of at least t2, counted in
// jumps of at least t1.
void FilterRowSpikeWindows(TRelief& rel, int32_t lastRow, int32_t w, int32_t t1, int32_t t2);
// Every positive height becomes a void; returns how many.
int32_t ClearMarkedSpikes(TRelief& rel, int32_t lastRow);
