#pragma once
// One edge-scan record as the controller reports it: the scan circle, where on it the edge was
// found, and the contour point with its height. Flags bits 12..31 carry the controller's running
// number of the record.

#include <cstdint>

#include "common/math/geometry.h"
#include "document/seams/edge_scan_services.h"

enum : int32_t {
  ESP_CCW = 0x1,
  ESP_CHR = 0x2,
  ESP_RCH = 0x4,
  ESP_REF = 0x8,
  ESP_OFF = 0x10,  // not part of the contour
  ESP_CLS = 0x20,
  ESP_SHOWN = 0x80,  // the program's own: the circle lies in the view
  ESP_RC2 = 0x100
};

// No height at the contour point.
constexpr int16_t ESCAN_Z_NONE = -32767;

struct TEScanPt {
  int32_t flags = 0;
  Txy ptc;  // centre of the scan circle, scan steps
  int32_t rc = 0;
  int32_t ia0 = 0;      // index of the start angle; negative: none
  int32_t ia_cont = 0;  // index of the angle the edge was found at; negative: none
  Txy pt;                // the contour point, scan steps
  int16_t z = 0;
  bool operator==(const TEScanPt&) const = default;
};

TEScanPt DecodeEScanPt(const TEScanPoint& bytes);
TEScanPoint EncodeEScanPt(const TEScanPt& p);
