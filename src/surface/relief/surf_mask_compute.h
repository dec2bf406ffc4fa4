#pragma once
// The detail mask computed from a slope angle and a neighbourhood range: a cell whose
// neighbourhood is flat enough is interpolated (the detail bit), the steep ones and the squares
// beside them are scanned again at the finer step. It works on a copy of the relief taken on the
// window's thread, so that the worker never reads a relief the window changes or closes.

#include <atomic>
#include <cstdint>
#include <vector>

class TRelief;

// What the computation reads of the relief.
struct TSurfMaskInput {
  int32_t Columns = 0, Rows = 0;
  std::vector<int16_t> Heights;  // [r x Columns + c]
  std::vector<uint8_t> Mask;     // mask bytes in grid order, [r x Columns + c]
  double ZUnit = 0;              // mm per height unit
  int32_t IsDiagPass = 0;
  int32_t IsRefined = 0;
};
TSurfMaskInput TakeSurfMaskInput(const TRelief& relief);

struct TSurfMaskResult {
  bool Computed = false;        // false on a refined grid or with voids: the mask stays as it was
  std::vector<uint8_t> Detail;  // 1 where the detail bit goes, [r x Columns + c]
  int32_t Count = 0;
};

// The slope at (c, r) over distance f from the four orthogonal (or, with the diagonal pass,
// diagonal) neighbours, in degrees; false (angle 90) when a neighbour is beyond the grid or
// outside the relief, or none has a height.
bool ReliefSlopeAngle(const TSurfMaskInput& in, int32_t c, int32_t r, int32_t f, double& angle);

// The detail mask for the angle (degrees) and range (cells). A stop request gives an empty mask.
TSurfMaskResult ComputeSurfMask(const TSurfMaskInput& in, double angle, int32_t range,
                                const std::atomic<int32_t>& stop);

// Regions (4-connected, cells not outside) of value from in detail smaller than 41 cells take
// the other value; false when stopped.
bool AbsorbSmallDetailRegions(const TSurfMaskInput& in, std::vector<uint8_t>& detail,
                              uint8_t value, const std::atomic<int32_t>& stop);
