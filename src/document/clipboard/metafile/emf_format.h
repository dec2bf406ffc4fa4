#pragma once
// Record types and fixed values of the enhanced metafile format, and the records' names for
// the log.

#include <cstdint>

enum : uint32_t {
  EMR_HEADER = 1,
  EMR_POLYBEZIER = 2,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYBEZIERTO = 5,
  EMR_POLYLINETO = 6,
  EMR_POLYPOLYLINE = 7,
  EMR_POLYPOLYGON = 8,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_EOF = 14,
  EMR_SETMAPMODE = 17,
  EMR_MOVETOEX = 27,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_ANGLEARC = 41,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ROUNDRECT = 44,
  EMR_ARC = 45,
  EMR_CHORD = 46,
  EMR_PIE = 47,
  EMR_LINETO = 54,
  EMR_ARCTO = 55,
  EMR_POLYDRAW = 56,
  EMR_SETARCDIRECTION = 57,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_CLOSEFIGURE = 61,
  EMR_POLYBEZIER16 = 85,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_POLYBEZIERTO16 = 88,
  EMR_POLYLINETO16 = 89,
  EMR_POLYPOLYLINE16 = 90,
  EMR_POLYPOLYGON16 = 91,
  EMR_POLYDRAW16 = 92,
  EMR_EXTCREATEPEN = 95,
};

// The header record: at least this long, with the signature " EMF" at offset 40.
constexpr uint32_t EMF_HEADER_SIZE = 108;
constexpr uint32_t EMF_SIGNATURE = 0x464D4520;

// Point types of a POLYDRAW record.
constexpr uint8_t EMF_PT_CLOSEFIGURE = 0x01;
constexpr uint8_t EMF_PT_LINETO = 0x02;
constexpr uint8_t EMF_PT_BEZIERTO = 0x04;
constexpr uint8_t EMF_PT_MOVETO = 0x06;

// "EMR_NULL" (0) to "EMR_CREATECOLORSPACEW" (122); "EMR_UNKNOWN" beyond.
const char* EmfRecordName(uint32_t type);
