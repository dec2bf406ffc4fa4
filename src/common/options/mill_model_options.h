#pragma once
// Settings of the milling model view, a block of the options record: each named once below,
// with its key, range and default, in the configuration file's order.

#include <span>

#include "common/options/option_table.h"

// Rows as option_list.h's OPT rows.
// clang-format off
#define VORBLEN_MILL_MODEL_OPTIONS(OPT) \
  OPT(int, MillMdlS, MILL, Int, Lenient, 10, 500, (100), None, ) \
  OPT(int, MillMdlSPath, MILL, Int, Lenient, 10, 800, (100), None, ) \
  OPT(int, MillMdlS_Stl, MILL, Int, Lenient, 10, 500, (100), None, ) \
  OPT(int, MillMdlDt, MILL, Int, Lenient, 50, 1500, (500), None, ) \
  OPT(int, MillMdlDtSub, MILL, Int, Lenient, 1, 10, (3), None, ) \
  OPT(int, MillMdlVFixTMergeMs, MILL, Int, Lenient, 500, 8000, (1500), Ms, ) \
  OPT(int, MillMdlKArrMtk, MILL, Int, Lenient, 150, 1000, (400), None, ) \
  OPT(int, MillMdlNpRange, MILL, Int, Lenient, 3, 16, (8), None, ) \
  OPT(int, IsNpAbsVal, MILL, Int, Lenient, 0, 1, (1), None, ) \
  OPT(int, MillMdlLim0, MILL, Int, Lenient, 1, 900000, (1000), None, ) \
  OPT(int, MillMdlLim1, MILL, Int, Lenient, 1, 900000, (5000), None, ) \
  OPT(int, IsMillMdlFade, MILL, Int, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsMillMdlMap, MILL, Int, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsMillMdlReleif, MILL, Int, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsMillMdlLim1Active, MILL, Int, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsMillMdlFix, MILL, Int, Lenient, 0, 1, (0), None, )
// clang-format on

struct TMillMdlOpt {
#define VORBLEN_MILL_MODEL_FIELD(type, name, ...) type name{};
  VORBLEN_MILL_MODEL_OPTIONS(VORBLEN_MILL_MODEL_FIELD)
#undef VORBLEN_MILL_MODEL_FIELD

  bool operator==(const TMillMdlOpt&) const = default;
};

std::span<const TOptionRow<TMillMdlOpt>> MillModelOptionTable();
void SetMillMdlDefaults(TMillMdlOpt& m);
