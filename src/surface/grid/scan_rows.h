#pragma once
// One scan row exchanged with the controller: the X positions to measure along the row a scan
// frame drives, and the heights measured there written back into the row's points. The work
// thread does both while the machine scans; the window may read the same points meanwhile, so
// heights are stored as atomic 32-bit values.

#include <cstdint>
#include <string>

struct TFrame;
struct TScanPoint;

// A raw reading the controller could not take.
constexpr int32_t SCAN_RAW_NONE = 32767;
// A row drive whose ends lie this far or farther beyond a point to measure cannot scan it.
constexpr double SCAN_ROW_CLAMP_LIMIT_MM = 2.0;

// What the X positions of a row are measured against.
struct TScanRowGeometry {
  int32_t LeftSteps = 0;  // the grid's left edge, X motor steps
  int32_t OfsXSteps = 0;  // the scanner's X offset from the tool, X motor steps
  int32_t StepLenX = 1600;  // X motor step, 1/16000 mm
  int32_t MaxEntries = 1667;  // the controller's largest row
};

// How raw readings become micrometres.
struct TScanZConversion {
  bool Laser = false;     // laser distance sensor: raw x KLdMkm; else Z motor steps
  int32_t KLdMkm = 10;
  int32_t StepLenZ = 400;  // Z motor step, 1/16000 mm
};

// Fills buf (room for g.MaxEntries) with the row's X positions from the lower end of the
// frame's drive, in the order of travel; nx is their count, negative when the drive runs
// towards lower X. 0 when the row cannot be scanned. Logging lines go to log when given.
int FillScanRowX(const TScanPoint* row, int32_t points, const TFrame& frame,
                 const TScanRowGeometry& g, int32_t* buf, int32_t& nx, std::string* log);

// Writes the |nz| readings of buf (in the order of travel, reversed in place when nz < 0) into
// the row's scan points from its first one. 1 when every reading was stored, none was a gap.
int StoreScanRowZ(TScanPoint* row, int32_t points, int32_t sgy, int32_t* buf, int32_t nz,
                  const TScanZConversion& c, std::string* log);

// A raw reading in micrometres.
int32_t ScanRawToMkm(int32_t raw, const TScanZConversion& c);
// A touch-probe reading (Z motor steps) in micrometres.
int32_t ScanStepsToMkm(int32_t raw, int32_t stepLenZ);
